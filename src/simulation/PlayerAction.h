#pragma once

#include <array>

namespace hope {

// What a player does.
struct PlayerAction {
    enum class Kind {
        Choose,    // option index (1 or 2) of the card on show
        Answer,    // answer index of the conversation
        ReadOn,    // the conversation's words whole, or on to its next line
        ShipBack,  // hears the ship that came back
        WaitADay,  // lets the day pass with the card unanswered
        SetHands,  // hands on each line, and the upgrade of line `index` when it is not -1
        Build,     // building index: 0 the harbour, 1 the university
        SendShip,  // to city index
        Law,       // passes law index, or repeals it when it is in force
    };
    Kind kind = Kind::WaitADay;
    int index = -1;
    std::array<int, 4> hands{};

    static PlayerAction Choose(int option) { return {Kind::Choose, option, {}}; }
    static PlayerAction Answer(int answer) { return {Kind::Answer, answer, {}}; }
    static PlayerAction ReadOn() { return {Kind::ReadOn, -1, {}}; }
    static PlayerAction ShipBack() { return {Kind::ShipBack, -1, {}}; }
    static PlayerAction WaitADay() { return {Kind::WaitADay, -1, {}}; }
    static PlayerAction SetHands(const std::array<int, 4>& hands, int upgrade) {
        return {Kind::SetHands, upgrade, hands};
    }
    static PlayerAction Build(int building) { return {Kind::Build, building, {}}; }
    static PlayerAction SendShip(int city) { return {Kind::SendShip, city, {}}; }
    static PlayerAction Law(int law) { return {Kind::Law, law, {}}; }
};

}  // namespace hope
