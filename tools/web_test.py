#!/usr/bin/python3
"""The web page's test: the page built by tools/web.sh, played in Debian's headless Chromium
against a loopback server and driven over the DevTools protocol.

It checks, once with a desktop window and a mouse and once with a phone's screen and touch:
the start screen in the page's language; a tap starts day 1, and after ten seconds of play
monsters are alive and the wallet has grown; a touch (or click) on the sword swings it; a hidden
tab stops the game's clock; the progress is still there after a reload and after the browser is
restarted with the same profile. Screenshots of a battle are saved for a look. Then the options'
save export is downloaded and imported back as an upload, and the page signs up with a loopback
backend through the browser's fetch.

Run with Debian's python3 (it has python3-websocket):
  /usr/bin/python3 tools/web_test.py [--build build-web] [--out DIR] [--only desktop|phone]
"""
import argparse
import base64
import http.server
import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The game draws a 16:9 picture letterboxed into the canvas, which fills the window.
ASPECT = 16 / 9
# The page's data folder (SDL's preference path), where the services' settings file lives.
DATA = "/libsdl/castle-defence/castle-defence"
# Where the controls are on the game's screen, as fractions of its picture.
SWORD = (0.195, 0.868)
START_TAP = (0.5, 0.5)
EXIT_YES = (0.414, 0.567)
OPTIONS = (0.953, 0.067)
OPTIONS_EXPORT = (0.559, 0.700)
OPTIONS_IMPORT = (0.653, 0.700)
OPTIONS_CLOSE = (0.5, 0.826)
IMPORT_YES = (0.613, 0.667)
EXPORT_NAME = "castle-defence-save.json"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, seconds):
    end = time.monotonic() + seconds
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.2)


class Browser:
    """One headless Chromium with its profile, and a DevTools connection to its page."""

    def __init__(self, profile, url, lang):
        self.port = free_port()
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--autoplay-policy=no-user-gesture-required",
                 f"--user-data-dir={profile}", f"--remote-debugging-port={self.port}",
                 "--remote-debugging-address=127.0.0.1"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        self.process = subprocess.Popen(["chromium", *flags, "about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        page = wait_for("Chromium's DevTools", self.page_target, 30)
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                  suppress_origin=True, timeout=60)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.url = url
        # The page's language is the browser's first language, as a player's browser reports it.
        agent = self.evaluate("navigator.userAgent")
        self.call("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage=lang)

    def page_target(self):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=2) as r:
                pages = [t for t in json.load(r) if t.get("type") == "page"]
                return pages[0] if pages else None
        except OSError:
            return None

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"]["args"]
                self.console.append(" ".join(str(a.get("value", "")) for a in args))
            if message.get("method") == "Runtime.exceptionThrown":
                self.console.append("exception: " + json.dumps(message["params"])[:500])
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def state(self):
        text = self.evaluate("Module.castleState ? JSON.stringify(Module.castleState()) : null")
        return json.loads(text) if text else None

    def open(self, width, height, phone):
        self.size = (width, height)
        self.phone = phone
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=3 if phone else 1, mobile=phone,
                  screenOrientation={"type": "landscapePrimary", "angle": 90} if phone
                  else {"type": "landscapePrimary", "angle": 0})
        self.call("Emulation.setTouchEmulationEnabled", enabled=phone, maxTouchPoints=5)
        self.call("Page.navigate", url=self.url)

    def reload(self):
        self.call("Page.reload", ignoreCache=False)

    def point(self, fraction):
        """Where on the page a point of the game's picture is, letterboxed into the window."""
        width, height = self.size
        w, h = (width, width / ASPECT) if width / height < ASPECT else (height * ASPECT, height)
        return ((width - w) / 2 + fraction[0] * w, (height - h) / 2 + fraction[1] * h)

    def tap(self, fraction, hold=0.08):
        x, y = self.point(fraction)
        if self.phone:
            self.call("Input.dispatchTouchEvent", type="touchStart",
                      touchPoints=[{"x": x, "y": y}])
            time.sleep(hold)
            self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        else:
            self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
            self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y,
                      button="left", clickCount=1)
            time.sleep(hold)
            self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y,
                      button="left", clickCount=1)

    def key(self, key, code, number):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                      windowsVirtualKeyCode=number, nativeVirtualKeyCode=number)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        pathlib.Path(path).write_bytes(base64.b64decode(data))

    def set_hidden(self, hidden):
        # Headless Chromium has no window to cover: the page is told its tab is hidden as a
        # browser tells it, through document.hidden and a visibilitychange event.
        self.evaluate(f"""Object.defineProperty(document, 'hidden', {{configurable: true,
            get: () => {str(hidden).lower()}}});
            document.dispatchEvent(new Event('visibilitychange')); true""")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def game_ready(browser):
    def ready():
        try:
            s = browser.state()
        except RuntimeError:
            return None
        return s if s and s["live"].get("language", {}).get("ready") else None
    return wait_for("the start screen", ready, 60)


def check(condition, what, failures):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def run(name, width, height, phone, url, out, failures):
    print(f"== {name}: {width}x{height}, {'touch' if phone else 'mouse'}", flush=True)
    profile = tempfile.mkdtemp(prefix="castle-web-profile-")
    browser = Browser(profile, url, "es-ES,es")
    try:
        started = time.monotonic()
        browser.open(width, height, phone)
        state = game_ready(browser)
        print(f"     start screen after {time.monotonic() - started:.2f} s", flush=True)
        live = state["live"]
        check(live["language"]["code"] == "Spanish", "the start screen is in the page's language "
              f"(Spanish): {live['language']['code']}", failures)
        check(not live["game"]["gameStart"], "the start screen waits for a tap", failures)
        browser.screenshot(out / f"{name}-start.png")
        time.sleep(2.0)  # the logo takes the taps of its first 1.5 s
        browser.tap(START_TAP)
        wait_for("day 1 to start", lambda: browser.state()["live"]["game"]["gameStart"], 10)
        check(True, "a tap starts day 1", failures)
        begin = browser.state()["live"]
        # Early in the day the knight has nobody in reach: left alone he swings less than when
        # told, and the sword held keeps swinging.
        first = browser.state()["live"]["knight"]["swings"]
        time.sleep(1.5)
        alone = browser.state()["live"]["knight"]["swings"]
        browser.tap(SWORD, hold=1.5)
        held = browser.state()["live"]["knight"]["swings"]
        check(held - alone >= 2 and held - alone > alone - first,
              f"a {'touch' if phone else 'click'} held on the sword swings it and keeps swinging "
              f"({alone - first} swings in 1.5 s alone, {held - alone} held)", failures)
        time.sleep(10.0 - 3.0)
        live = browser.state()["live"]
        played = live["run"]["gameSeconds"] - begin["run"]["gameSeconds"]
        check(played > 5.0, f"the game runs ({played:.1f} s of game time in ten)", failures)
        monsters = len(live["spawner"]["monsters"])
        check(monsters > 0, f"monsters are alive after ten seconds ({monsters})", failures)
        browser.screenshot(out / f"{name}-battle.png")
        if phone:
            # Turned upright, the page asks to turn the phone back; turned back, the game
            # fills the screen again.
            browser.call("Emulation.setDeviceMetricsOverride", width=height, height=width,
                         deviceScaleFactor=3, mobile=True,
                         screenOrientation={"type": "portraitPrimary", "angle": 0})
            time.sleep(0.5)
            turn = browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
            browser.screenshot(out / f"{name}-upright.png")
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=3, mobile=True,
                         screenOrientation={"type": "landscapePrimary", "angle": 90})
            time.sleep(0.5)
            back = browser.evaluate("getComputedStyle(document.getElementById('turn')).display")
            canvas = browser.evaluate("[canvas.clientWidth, canvas.clientHeight]")
            check(turn == "flex" and back == "none" and canvas == [width, height],
                  f"upright the page asks to turn the phone ({turn}, then {back}, canvas "
                  f"{canvas[0]}x{canvas[1]})", failures)
        wallet = wait_for("the wallet to grow",
                          lambda: (w := browser.state()["live"]["wallet"])["totalCoin"] > 0 and w,
                          40)
        check(True, f"the wallet has grown ({wallet['totalCoin']} gold)", failures)
        if phone:
            # The options, with the save's Export and Import, as a phone shows them.
            browser.tap(OPTIONS)
            time.sleep(0.5)
            browser.screenshot(out / f"{name}-options.png")
            browser.tap(OPTIONS_CLOSE)
            time.sleep(0.3)
        browser.set_hidden(True)
        hidden = browser.state()["live"]["run"]["gameSeconds"]
        time.sleep(2.0)
        still = browser.state()["live"]["run"]["gameSeconds"]
        check(abs(still - hidden) < 0.05, f"a hidden tab stops the clock ({hidden:.2f} -> "
              f"{still:.2f})", failures)
        browser.set_hidden(False)
        time.sleep(1.0)
        moving = browser.state()["live"]["run"]["gameSeconds"]
        check(moving > still + 0.3, "shown again, the clock runs", failures)
        log = browser.state()["log"]
        check(any("saved data stored in the browser" in line for line in log),
              "the save on hiding is stored in the browser", failures)
        # What must survive: the day's coins are saved when the tab hides (as on minimise).
        saved = browser.state()["live"]["wallet"]["totalCoin"]
        player = browser.state()["live"]["desktopServices"]["playerId"]
        browser.set_hidden(True)
        wait_for("the store", lambda: not browser.evaluate("Module.castleStoring()"), 10)
        browser.reload()
        time.sleep(1.0)
        state = game_ready(browser)
        coins = state["live"]["wallet"]["totalCoin"]
        check(coins >= saved > 0 and state["live"]["desktopServices"]["playerId"] == player,
              f"a reload keeps the progress ({saved} -> {coins} gold, the same player)", failures)
        # A page cannot close itself: the exit banner's quit saves and shows the start screen.
        time.sleep(2.0)
        browser.tap(START_TAP)
        wait_for("day 1 again", lambda: browser.state()["live"]["game"]["gameStart"], 10)
        time.sleep(1.0)
        if phone:
            browser.evaluate("history.back(); true")
        else:
            browser.key("Escape", "Escape", 27)
        time.sleep(0.5)
        banner = "ExitBanner" in browser.state()["live"]["panels"]["open"]
        back = "the browser's back" if phone else "Escape"
        check(banner, f"{back} is the back key: the exit banner shows", failures)
        browser.tap(EXIT_YES)
        time.sleep(1.0)
        live = browser.state()["live"]
        check(banner and not live["game"]["gameStart"] and live["language"]["ready"],
              "its quit returns to the start screen", failures)
        saved = max(saved, live["wallet"]["totalCoin"])
        wait_for("the store", lambda: not browser.evaluate("Module.castleStoring()"), 10)
        # A browser whose storage refuses the data (a full quota, a private window): the player
        # is told. The page's copies are made to fail as the browser's would.
        browser.evaluate("""FS.syncfs = function (populate, done) {
            setTimeout(function () { done(new DOMException('quota', 'QuotaExceededError')); }, 0);
        }; true""")
        time.sleep(2.0)
        browser.tap(START_TAP)
        time.sleep(1.0)
        browser.set_hidden(True)
        browser.set_hidden(False)
        time.sleep(0.5)
        log = browser.state()["log"]
        check(any("saved data not stored in the browser" in line for line in log),
              "a store the browser refuses is reported", failures)
        browser.screenshot(out / f"{name}-refused.png")
    finally:
        console = browser.console
        browser.close()
    browser = Browser(profile, url, "es-ES,es")
    try:
        browser.open(width, height, phone)
        state = game_ready(browser)
        coins = state["live"]["wallet"]["totalCoin"]
        check(coins >= saved > 0 and state["live"]["desktopServices"]["playerId"] == player,
              f"a browser restart keeps the progress ({saved} -> {coins} gold, the same player)",
              failures)
    finally:
        console += browser.console
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
    (out / f"{name}-console.txt").write_text("\n".join(console) + "\n", encoding="utf-8")


def transfer(url, out, failures):
    """The options' Export is a download of the save record's text, and its Import an upload of
    it: imported after the progress has moved on, the exported progress comes back."""
    print("== save export and import: a download and an upload", flush=True)
    profile = tempfile.mkdtemp(prefix="castle-web-profile-")
    downloads = pathlib.Path(tempfile.mkdtemp(prefix="castle-web-downloads-"))
    browser = Browser(profile, url, "en-US,en")
    try:
        browser.call("Browser.setDownloadBehavior", behavior="allow",
                     downloadPath=str(downloads))
        browser.open(1280, 720, False)
        game_ready(browser)
        time.sleep(2.0)
        browser.tap(START_TAP)
        wait_for("day 1 to start", lambda: browser.state()["live"]["game"]["gameStart"], 10)
        time.sleep(1.0)
        browser.tap(OPTIONS)
        time.sleep(0.5)
        browser.screenshot(out / "transfer-options.png")
        browser.tap(OPTIONS_EXPORT)
        file = downloads / EXPORT_NAME
        wait_for("the download", lambda: file.exists() and file.stat().st_size > 0, 10)
        state = browser.state()
        browser.screenshot(out / "transfer-exported.png")
        try:
            exported = json.loads(file.read_text(encoding="utf-8"))
        except ValueError:
            exported = None
        record = state["record"]
        moved = sorted(k for k in record if exported and exported.get(k) != record[k])
        check(isinstance(exported, dict) and exported.get("_jj") == record["_jj"]
              and exported.get("_day") == record["_day"] and len(moved) <= 3,
              f"Export downloads {EXPORT_NAME}: the save record as JSON, as the game holds it "
              f"(moved on since: {moved})", failures)
        check(state["live"]["saveTransfer"]["notice"] == "exportdownloaded",
              f"the player is told of the download ({state['live']['saveTransfer']})", failures)
        browser.tap(OPTIONS_CLOSE)
        # The day goes on: the wallet grows past the export's, and a hidden tab saves it.
        wait_for("the wallet to grow past the export",
                 lambda: browser.state()["record"]["_jc"] > exported["_jc"], 40)
        browser.set_hidden(True)
        browser.set_hidden(False)
        wait_for("the store", lambda: not browser.evaluate("Module.castleStoring()"), 10)
        grown = browser.state()["record"]["_jc"]
        browser.tap(OPTIONS)
        time.sleep(0.5)
        browser.tap(OPTIONS_IMPORT)
        time.sleep(0.3)
        root = browser.call("DOM.getDocument")["root"]["nodeId"]
        node = browser.call("DOM.querySelector", nodeId=root, selector="#upload")["nodeId"]
        browser.call("DOM.setFileInputFiles", files=[str(file)], nodeId=node)
        asked = wait_for("the import's question",
                         lambda: browser.state()["live"]["saveTransfer"]["importAsked"], 10)
        check(asked, "the uploaded save is checked, and the player asked before it replaces "
              "the progress", failures)
        browser.screenshot(out / "transfer-asked.png")
        browser.tap(IMPORT_YES)
        time.sleep(3.0)
        state = browser.state()
        check(state["record"]["_jc"] == exported["_jc"] != grown and
              any("Save imported from " + EXPORT_NAME in line for line in state["log"]),
              f"imported, the exported progress is back ({grown} -> {state['record']['_jc']} "
              f"gold, exported {exported['_jc']})", failures)
        wait_for("the store", lambda: not browser.evaluate("Module.castleStoring()"), 10)
        browser.reload()
        time.sleep(1.0)
        state = game_ready(browser)
        check(state["record"]["_jc"] == exported["_jc"],
              f"a reload keeps the imported progress ({state['record']['_jc']} gold)", failures)
        # A copy under way holds the tab: the browser is asked not to close it yet.
        held = browser.evaluate("""(function () {
            var real = FS.syncfs, finish = null;
            FS.syncfs = function (populate, done) { finish = done; };
            Module.castleStore();
            var during = new Event('beforeunload', { cancelable: true });
            window.dispatchEvent(during);
            finish(null);
            FS.syncfs = real;
            var after = new Event('beforeunload', { cancelable: true });
            window.dispatchEvent(after);
            return [during.defaultPrevented, after.defaultPrevented];
        })()""")
        check(held == [True, False], f"closing the tab during a copy is held, not after ({held})",
              failures)
        # The exit banner's quit returns to the start screen only once its save is stored: the
        # browser's next copy is held until released.
        time.sleep(2.0)
        browser.tap(START_TAP)
        wait_for("day 1 again", lambda: browser.state()["live"]["game"]["gameStart"], 10)
        wait_for("the store", lambda: not browser.evaluate("Module.castleStoring()"), 10)
        browser.evaluate("""(function () {
            var real = FS.syncfs;
            FS.syncfs = function (populate, done) {
                FS.syncfs = real;
                window.castleRelease = function () { done(null); };
            };
            return true;
        })()""")
        browser.key("Escape", "Escape", 27)
        time.sleep(0.5)
        browser.tap(EXIT_YES)
        time.sleep(1.0)
        waiting = browser.state()["live"]["game"]["gameStart"]
        browser.evaluate("window.castleRelease && window.castleRelease(); true")
        time.sleep(1.0)
        live = browser.state()["live"]
        check(waiting and not live["game"]["gameStart"] and live["language"]["ready"],
              "the quit waits for its save to be stored, then shows the start screen", failures)
    finally:
        (out / "transfer-console.txt").write_text("\n".join(browser.console) + "\n",
                                                  encoding="utf-8")
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
        shutil.rmtree(downloads, ignore_errors=True)


class Backend(http.server.BaseHTTPRequestHandler):
    """A game backend on loopback for the page's fetch: answers a sign-up, with CORS, since the
    page's origin is another port."""
    requests = []

    def cors(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Headers", "Content-Type, X-App-Id, X-App-Key")
        self.send_header("Access-Control-Allow-Methods", "POST")

    def do_OPTIONS(self):
        self.send_response(204)
        self.cors()
        self.end_headers()

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        Backend.requests.append((self.path, self.headers.get("X-App-Id"), json.loads(body)))
        answer = b'{"account": "web-1"}'
        self.send_response(200)
        self.cors()
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


def backend(url, failures):
    """The page signs up with a backend it is given, through the browser's fetch."""
    print("== backend: the sign-up through the browser's fetch", flush=True)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Backend)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="castle-web-profile-")
    browser = Browser(profile, url, "en-US,en")
    try:
        browser.open(1280, 720, False)
        game_ready(browser)
        settings = {"backend": {"endpoint": f"http://127.0.0.1:{server.server_address[1]}",
                                "appId": "web-test", "appKey": "web-test-key"}}
        browser.evaluate(f"""new Promise(function (done) {{
            FS.writeFile('{DATA}/services.json', {json.dumps(json.dumps(settings))});
            FS.syncfs(false, function () {{ done(true); }}); }})""")
        browser.reload()
        time.sleep(1.0)
        game_ready(browser)
        state = wait_for("the sign-up", lambda: (s := browser.state()["live"]["services"])
                         ["backend"] in ("registered", "failed") and s, 20)
        check(state["backend"] == "registered" and Backend.requests and
              Backend.requests[0][:2] == ("/federation/signup", "web-test"),
              f"the page signs up with the backend ({state['backend']}, "
              f"{len(Backend.requests)} request)", failures)
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(ROOT / "build-web"))
    parser.add_argument("--out", default=None, help="where the screenshots go")
    parser.add_argument("--only", choices=["desktop", "phone"])
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    if not (build / "castle-defence.html").exists():
        sys.exit(f"No page in {build}: run tools/web.sh first.")
    out = pathlib.Path(args.out or build / "web-test")
    out.mkdir(parents=True, exist_ok=True)
    port = free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1",
                               "--directory", str(build), str(port)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []
    try:
        url = f"http://127.0.0.1:{port}/castle-defence.html"
        def serving():
            try:
                return urllib.request.urlopen(url, timeout=2).status == 200
            except OSError:
                return False
        wait_for("the server", serving, 10)
        if args.only != "phone":
            run("desktop", 1280, 720, False, url, out, failures)
        if args.only != "desktop":
            run("phone", 844, 390, True, url, out, failures)
        if args.only is None:
            transfer(url, out, failures)
            backend(url, failures)
    finally:
        server.terminate()
        server.wait()
    print(f"screenshots in {out}")
    if failures:
        print(f"{len(failures)} failed:\n  " + "\n  ".join(failures))
        sys.exit(1)
    print("the web page passes")


if __name__ == "__main__":
    main()
