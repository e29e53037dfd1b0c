#pragma once

#include <string>

namespace hope {

class SceneObject;
class Chronicle;
struct LayoutItem;
struct ScreenLayout;

// A chart of hope and the four stocks with its legend, in the parent's frame; the legend's
// names and marks are families of five, one for each line.
void BuildChart(SceneObject& parent, const LayoutItem& chart, const LayoutItem& legend,
                const LayoutItem& legendMark, Chronicle& chronicle, bool endScreen);

// The end screen after the day-300 episode: the ending's name, the run's account, a chart
// of hope and the four stocks, and the ways on. Built hidden; the chronicle shows it.
// Placed by content/ui/chronicle.yaml.
SceneObject& BuildEndScreen(SceneObject& canvas, Chronicle& chronicle, const std::string& gameScene,
                            const ScreenLayout& layout);

}  // namespace hope
