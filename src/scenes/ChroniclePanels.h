#pragma once

#include <string>

#include "platform/Geometry.h"

namespace hope {

class SceneObject;
class Chronicle;

// The end screen after the day-300 episode: the ending's name, the run's account, a chart
// of hope and the four stocks, and the ways on. Built hidden; the chronicle shows it.
// A chart of hope and the four stocks with its legend, in the parent's frame.
void BuildChart(SceneObject& parent, const std::string& name, Rect rect, Chronicle& chronicle,
                bool endScreen);

SceneObject& BuildEndScreen(SceneObject& canvas, Chronicle& chronicle,
                            const std::string& gameScene);

}  // namespace hope
