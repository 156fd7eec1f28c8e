// A change holds only the parts that differ, merges consecutive changes into one, and costs
// what it changed: a click on one row holds that row, not a document.

#include "editor/editor_change.h"

#include <gtest/gtest.h>

namespace ornak {
namespace {

TEST(EditorChangeTest, AppendKeepsTheFirstBeforeAndTheLastAfter) {
    Document a;
    Document b = a;
    b.config.input(3).delay = 4;
    b.editor.delayTexts[2] = "";
    Document c = b;
    c.config.input(3).delay = 5;
    c.config.input(1).inputType = InputType::NC;
    c.config.newAddress = "9";

    EditorChange change = EditorChange::between(a, b);
    change.append(EditorChange::between(b, c));
    EXPECT_EQ(change.inputs(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(change.changesPanel());
    Document redone = a;
    change.applyAfter(redone);
    EXPECT_EQ(redone, c);
    Document undone = c;
    change.applyBefore(undone);
    EXPECT_EQ(undone, a);

    // Back where it started: the merged change is empty.
    change.append(EditorChange::between(c, a));
    EXPECT_TRUE(change.empty());
}

TEST(EditorChangeTest, AStepCostsWhatItChanged) {
    Document a;
    Document click = a;
    click.config.input(5).inputType = InputType::NC;
    Document bulk = a;
    for (int n = 1; n <= kInputCount; ++n) {
        bulk.config.input(n).inputType = InputType::NC;
    }
    const std::size_t one = EditorChange::between(a, click).bytesHeld();
    const std::size_t all = EditorChange::between(a, bulk).bytesHeld();
    // A whole document is what every step held before the model reported its changes.
    EXPECT_LT(one, sizeof(Document) / 20);
    EXPECT_LT(all, sizeof(Document) / 4);
    EXPECT_GT(all, one);
}

}  // namespace
}  // namespace ornak
