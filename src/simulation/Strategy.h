#pragma once

#include <string>
#include <vector>

namespace hope {

// How a simulated player decides.
//
//   first    takes a card's first option, the second when the first cannot be paid;
//            in conversations always the first answer. Touches nothing else.
//   second   the same the other way round: the second option, the second answer.
//   random   any option that can be paid and any answer, alike, from the game's seed.
//   careful  looks one choice ahead: of the options that can be paid it takes the one
//            that leaves the colony best off (no fatal hope or balance, stocks above
//            want, hope high, the balance near the middle, more hands), and answers
//            conversations by what their answers give at once. It also runs the colony
//            as a sensible player would: before every payday it shares the labour force
//            among the four lines, most hands to the stock that is lowest; it buys an
//            upgrade for the busiest line when iron is plentiful; it sends a ship to each
//            city in turn while all four stocks are well above the fare, and opens the
//            conversation when one is back; it passes the longer working day when hope is
//            high and repeals it when hope runs low. It builds the harbour, which the
//            ships need, once every store can pay for it with some to spare; it never
//            builds the university and never lets children work.
//   everything  runs the colony with every system the game has, as the player who has
//            found them all: the careful player's cards, hands and ships, an upgrade
//            whenever one can be paid with some iron to spare, the harbour and then the
//            university, child labour as soon as it may be passed and kept, the longer
//            working day passed whenever hope allows and repealed when it runs low.
//   hopeful  always takes the option that raises hope most (of two alike, the careful
//            choice); otherwise runs the colony as the careful player does.
//   even     takes the option that leaves the four stores closest to one another and
//            the colony standing (of two alike, the careful choice); otherwise runs the
//            colony as the careful player does.
//   harbour  the careful player who builds the harbour on the first morning, with the
//            whole starting stock, and then plays as the careful player does.
enum class Strategy { First, Second, Random, Careful, Everything, Hopeful, Even, Harbour };

// False for a name that is none of the above.
bool ParseStrategy(const std::string& name, Strategy& out);
const char* StrategyName(Strategy strategy);
std::vector<std::string> StrategyNames();

}  // namespace hope
