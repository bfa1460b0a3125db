#pragma once

namespace game {

class player;
class playerThoms;

// The heroes' lines in the state dump of a headless run: the knight's position, target and
// pending skill ("knight"), the archer's target ("archer").
void AddKnightFigures(player& knight);
void AddArcherFigures(playerThoms& archer);

}  // namespace game
