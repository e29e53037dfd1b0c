#pragma once

#include <string>

namespace hope {

class SceneObject;
class Chronicle;
struct ScreenLayout;

// A chart of hope, the four stocks and the scales, placed by the layout's item `name` and
// the items named after it: its plot, axes, two scales, first and last day, and the six
// lines' names.
void BuildChart(SceneObject& parent, const ScreenLayout& layout, const std::string& name,
                Chronicle& chronicle, bool endScreen);

// The end screen after the day-300 episode: the ending's name, the run's account, a chart
// of hope and the four stocks, and the ways on. Built hidden; the chronicle shows it.
// Placed by content/ui/chronicle.yaml.
SceneObject& BuildEndScreen(SceneObject& canvas, Chronicle& chronicle, const std::string& gameScene,
                            const ScreenLayout& layout);

}  // namespace hope
