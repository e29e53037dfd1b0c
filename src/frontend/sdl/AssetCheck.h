#pragma once

namespace hope {

class ContentErrors;
struct Content;

// What --check-content adds to loading: every picture and sound the game uses, those its
// scenes and its renderer name as well as those content names, must be in the content
// folder, be of a kind and size the game reads, and decode with the decoders the game draws
// and plays with. Faults go into errors, one per file.
void CheckAssets(const Content& content, ContentErrors& errors);

// The phone rules of every screen (CheckLayouts), with each text measured in the game's own
// font: a line set smaller to fit its frame counts at the size it is drawn.
void CheckScreens(const Content& content, ContentErrors& errors);

}  // namespace hope
