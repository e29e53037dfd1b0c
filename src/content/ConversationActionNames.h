#pragma once

#include <string_view>

namespace hope {

// The operations a conversation may call. Content can reach nothing else in the game.
inline constexpr std::string_view kActionSetPath = "HangiYolBelirleyici";
inline constexpr std::string_view kActionShipValues = "ShipValues";
inline constexpr std::string_view kActionShipValuesHopeAndPeople = "ShipValuesHopeAndPeople";
inline constexpr std::string_view kActionRichAdults = "ZenginleringelişiAdult";
inline constexpr std::string_view kActionRichChildren = "ZenginleringelişiChild";
inline constexpr std::string_view kActionLessFood = "lessFood";
inline constexpr std::string_view kActionRichCards = "AddPanelToZenginlerPanels";
inline constexpr std::string_view kActionNextPanel = "NextPanel";
inline constexpr std::string_view kActionShipClose = "ShipArrivedPanelClose";
inline constexpr std::string_view kActionSetFlag = "SetFlag";
inline constexpr std::string_view kActionClearFlag = "ClearFlag";
inline constexpr std::string_view kActionFollowUp = "FollowUp";

// The story paths a conversation can set.
inline constexpr int kFirstPath = 1;
inline constexpr int kLastPath = 4;

}  // namespace hope
