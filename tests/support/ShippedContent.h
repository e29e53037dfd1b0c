#pragma once

#include <gtest/gtest.h>

#include "content/Content.h"

namespace hope::test {

// The content the game ships, read once for the whole run of the tests; it has no error.
inline const Content& ShippedContent() {
    static const Content content = [] {
        ContentErrors errors;
        Content loaded = Content::Load(HOPE_SOURCE_CONTENT_DIR, errors);
        EXPECT_TRUE(errors.Empty()) << errors.Joined();
        return loaded;
    }();
    return content;
}

}  // namespace hope::test
