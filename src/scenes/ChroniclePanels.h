#pragma once

#include <string>

namespace hope {

class SceneObject;
class Chronicle;

// The end screen after the day-300 episode: the ending's name, the run's account, a chart
// of hope and the four stocks, and the ways on. Built hidden; the chronicle shows it.
SceneObject& BuildEndScreen(SceneObject& canvas, Chronicle& chronicle,
                            const std::string& gameScene);

}  // namespace hope
