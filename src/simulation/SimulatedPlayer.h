#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "simulation/PlayableColony.h"
#include "simulation/Strategy.h"

namespace hope {

// A player who plays by one strategy, deciding from the plain view of a colony and acting
// through it: the same player whether the colony is the game scene or the rules alone.
class SimulatedPlayer {
  public:
    SimulatedPlayer(Strategy strategy, std::uint64_t seed);

    // A player who never sends a ship, to tell what the ships are worth.
    void SendNoShips() { ships_off_ = true; }

    // One step of play: an answer, a card, or a day let pass, with the running of the
    // colony before it for the strategies that run it. False when nothing could be done.
    bool Step(PlayableColony& colony);

  private:
    bool PlayConversation(PlayableColony& colony);
    bool PlayCard(PlayableColony& colony);
    void Manage(PlayableColony& colony);
    void AllotWorkers(PlayableColony& colony);
    void BuildHarbour(PlayableColony& colony);
    void BuildUniversity(PlayableColony& colony);
    void SendShip(PlayableColony& colony);
    void Laws(PlayableColony& colony);
    // Whether the player runs the colony between cards, or only answers them.
    bool Manages() const;

    int PickOption(const ColonyView& colony);
    std::size_t PickAnswer(const ColonyView& colony);
    double Outlook(const ColonyView& colony, int option) const;
    // How far apart the four stores stand after the option.
    double Spread(const ColonyView& colony, int option) const;
    float IronReserve() const;
    // An integer in [min, maxExclusive), drawn as the game's own random numbers are.
    int Roll(int min, int maxExclusive);

    Strategy strategy_;
    // The player's own dice, apart from the game's, so deciding never moves the game's
    // random sequence.
    std::mt19937_64 dice_;
    int lastAllotDay_ = -1;
    bool ships_off_ = false;
    std::vector<double> worth_;
    std::vector<std::size_t> ties_;
};

}  // namespace hope
