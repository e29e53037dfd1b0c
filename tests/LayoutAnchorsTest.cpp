#include <gtest/gtest.h>

#include "frontend/sdl/Letterbox.h"
#include "frontend/sdl/PointerInput.h"
#include "scenes/LayoutAnchors.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class LayoutAnchorsTest : public test::GameFixture {};

TEST_F(LayoutAnchorsTest, ATallPhoneGivesTheStoresItsTopAndTheRowItsBottomWhereTheyAreTapped) {
    StartGame();
    Frames(1);
    // 390 x 844 with a notch and a gesture bar: 96 layout px of safe area beyond each end.
    const Letterbox phone(1170, 2532, 390, 844, {47, 0, 34, 0});
    const Rect stores = Find("PanelsImage[0]")->WorldRect();
    const Rect task = Find("PanelsImage[1]")->WorldRect();
    const Rect row = Find("PanelButtons")->WorldRect();
    const Rect card = Find("SelectionPool")->WorldRect();
    ApplyAnchors(*scene, phone.RoomAbove(), phone.RoomBelow());
    EXPECT_NEAR(Find("PanelsImage[0]")->WorldRect().y, stores.y - 96.4f, 0.5f);
    EXPECT_NEAR(Find("PanelsImage[1]")->WorldRect().y, task.y - 96.4f, 0.5f);
    EXPECT_NEAR(Find("PanelButtons")->WorldRect().y, row.y + 96.4f, 0.5f);
    EXPECT_EQ(Find("SelectionPool")->WorldRect(), card) << "the card keeps to the middle";
    // The gear on the stores goes with them.
    EXPECT_NEAR(Find("MenuButton")->WorldRect().y, Find("MenuButton")->LocalRect().y - 96.4f, 0.5f);

    Find("panelsBilgilendirme[6]")->SetActive(false);  // the first start's explanation
    PointerInput finger;
    const Vec2 workers = Find("Buttons[0]")->WorldRect().Centre();
    finger.Press(*scene, workers);
    finger.Release(*scene, workers);
    EXPECT_TRUE(Find("panels[0]")->ActiveInHierarchy()) << "the row is tapped where it is drawn";

    // Turned back to a 9:16 window, everything stands where the layout puts it.
    ApplyAnchors(*scene, 0, 0);
    EXPECT_EQ(Find("PanelsImage[0]")->WorldRect(), stores);
    EXPECT_EQ(Find("PanelButtons")->WorldRect(), row);
}

}  // namespace
}  // namespace hope
