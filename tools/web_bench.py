#!/usr/bin/python3
"""Figures of the web page in headless Chromium (software rendering) from a loopback server:
the page's size gzipped, the load to the first frame, the time of each frame of a battle, the
memory of the tab. Run after tools/web.sh, with Debian's python3:
  /usr/bin/python3 tools/web_bench.py [--build build-web] [--seconds 20] [--phone]
"""
import argparse
import gzip
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import web_test  # noqa: E402

SPEED = (0.754, 0.052)
# The intervals between the browser's animation frames for a while (milliseconds).
RATE = """new Promise(function (done) {
    var times = [], end = performance.now() + %f;
    function tick(t) { times.push(t); if (t < end) requestAnimationFrame(tick);
      else done(times.slice(1).map(function (x, i) { return x - times[i]; })); }
    requestAnimationFrame(tick); })"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(web_test.ROOT / "build-web"))
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--phone", action="store_true",
                        help="an 844x390 phone screen of three pixels to each of the page's")
    args = parser.parse_args()
    build = pathlib.Path(args.build)
    total = packed = 0
    for part in ["html", "js", "wasm", "data"]:
        raw = (build / f"castle-defence.{part}").read_bytes()
        size = len(gzip.compress(raw, 9))
        total += len(raw)
        packed += size
        print(f"castle-defence.{part}: {len(raw) / 1e6:.2f} MB, gzipped {size / 1e6:.2f} MB")
    print(f"page: {total / 1e6:.2f} MB, gzipped {packed / 1e6:.2f} MB")

    port = web_test.free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1",
                               "--directory", str(build), str(port)],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    url = f"http://127.0.0.1:{port}/castle-defence.html"

    def serving():
        try:
            return urllib.request.urlopen(url, timeout=2).status == 200
        except OSError:
            return False
    try:
        web_test.wait_for("the server", serving, 10)
        loads = []
        profile = tempfile.mkdtemp(prefix="castle-web-bench-")
        browser = web_test.Browser(profile, url, "en-US,en")
        try:
            browser.size, browser.phone = (1280, 720), False
            browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=720,
                         deviceScaleFactor=1, mobile=False)
            blank = browser.evaluate(RATE % (5 * 1000))
            print(f"an empty page: {1000 / statistics.mean(blank):.1f} frames per second")
            if args.phone:
                browser.open(844, 390, True)
            else:
                browser.open(1280, 720, False)
            for attempt in range(4):
                if attempt:
                    browser.reload()
                    time.sleep(0.5)
                first = web_test.wait_for("the first frame", lambda: browser.evaluate(
                    "Module.castleFrames && Module.castleFrames.first"), 60)
                start = browser.evaluate("performance.timing.navigationStart")
                origin = browser.evaluate("performance.timeOrigin")
                loads.append(first + origin - start)
            print("load to first frame: " + ", ".join(f"{t:.0f} ms" for t in loads)
                  + " (the first with an empty cache)")
            web_test.game_ready(browser)
            time.sleep(2.0)
            browser.tap(web_test.START_TAP)
            time.sleep(10.0)
            for label in ["x1", "x2", "x3"]:
                if label != "x1":
                    browser.tap(SPEED)
                    time.sleep(1.0)
                browser.evaluate("Module.castleFrames.durations = []; true")
                intervals = browser.evaluate(RATE % (args.seconds * 1000))
                durations = browser.evaluate("Module.castleFrames.durations")
                live = browser.state()["live"]
                worst = max(durations)
                print(f"battle at {label} (speed {live['run']['speed']}, "
                      f"{len(live['spawner']['monsters'])} monsters): frame work median "
                      f"{statistics.median(durations):.2f} ms, 99th "
                      f"{sorted(durations)[int(len(durations) * 0.99)]:.2f} ms, worst {worst:.2f} ms,"
                      f" {sum(d > 16.7 for d in durations)} of {len(durations)} over 16.7 ms; "
                      f"{1000 / statistics.mean(intervals):.1f} frames per second")
            browser.call("Performance.enable")
            metrics = {m["name"]: m["value"]
                       for m in browser.call("Performance.getMetrics")["metrics"]}
            wasm = browser.evaluate("wasmMemory.buffer.byteLength")
            print(f"memory: wasm {wasm / 1e6:.0f} MB, JavaScript heap "
                  f"{metrics.get('JSHeapUsedSize', 0) / 1e6:.0f} MB used of "
                  f"{metrics.get('JSHeapTotalSize', 0) / 1e6:.0f} MB")
        finally:
            browser.close()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
