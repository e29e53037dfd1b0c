#pragma once

#include <string>

namespace hope {

// Where something is written in the content, kept for the errors that can only be told once
// every file is read (a flag declared in one card file and used in another).
struct ContentPlace {
    std::string file;
    int line = 0, column = 0;  // from 1, as the errors show them
};

// A name as written (a flag, a card id), with its place.
struct NamedAt {
    std::string name;
    ContentPlace place;
};

// A card that comes as the day's card some days after a choice. An empty card name: none.
struct FollowUp {
    NamedAt card;
    int days = 0;
};

}  // namespace hope
