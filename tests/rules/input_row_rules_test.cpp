// The rules of one input row without widgets: the cascades of "Indicator" and "Both" started by
// a user's action or a setter, the actions that change nothing, values given from outside, and
// restoring a row's whole state.

#include "rules/input_row_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ornak {
namespace {

// Puts single rows through clicks, setters, outside values and restores, and compares what comes
// out with a one-line text of the row. The table tests give each case a new row, run its steps in
// order and read the result through describe, while expectConsistent cross-checks the controls
// against the settings. The search tests take a list of operations instead and let reachable walk
// from the default state to whatever those operations lead to. That walk sets up each state with
// restore, so it depends on restore being exact, which the last two tests check by themselves.
const char* nameOf(RowControl control) {
    switch (control) {
        case RowControl::Indicator:
            return "Indicator";
        case RowControl::No:
            return "NO";
        case RowControl::Nc:
            return "NC";
        case RowControl::Manual:
            return "Manual";
        case RowControl::Auto:
            return "Auto";
        case RowControl::Buzzer:
            return "Buzzer";
        case RowControl::Bell:
            return "Bell";
        case RowControl::Both:
            return "Both";
    }
    // Reached only by a value that has no case above. Without a default label, a compiler that
    // checks enum switches can point out a new control that still lacks a name.
    return "?";
}

// "NO MANUAL BUZZER SINGLE FAULT | disabled: none", or with the disabled controls named in
// reading order: "... | disabled: Manual Auto Both Buzzer Bell".
std::string describe(const InputRowRules& rules) {
    const InputRowState& s = rules.state();
    std::string text = std::string(toText(s.inputType)) + " " + std::string(toText(s.faultType)) +
                       " " + std::string(toText(s.outputType)) + " " +
                       std::string(toText(s.outputBoth)) + " " +
                       std::string(toText(s.faultIndicator)) + " | disabled:";
    bool any = false;
    // The expected texts depend on this order. NO, NC and Indicator are left out, so a row that
    // disabled one of them would look normal here; expectConsistent catches that.
    for (RowControl c : {RowControl::Manual, RowControl::Auto, RowControl::Both, RowControl::Buzzer,
                         RowControl::Bell}) {
        if (!rules.isEnabled(c)) {
            text += std::string(" ") + nameOf(c);
            any = true;
        }
    }
    return any ? text : text + " none";
}

// The controls agree with the settings: one option of each pair selected, the boxes ticked as
// their settings say, the contact pair and "Indicator" enabled.
void expectConsistent(const InputRowRules& rules) {
    const InputRowState& s = rules.state();
    // Only the first option of each pair is compared with its setting. The loop below requires the
    // partner to be the opposite, which settles NC, Auto and Bell as well.
    EXPECT_EQ(rules.isChecked(RowControl::No), s.inputType == InputType::NO);
    EXPECT_EQ(rules.isChecked(RowControl::Manual), s.faultType == FaultType::Manual);
    EXPECT_EQ(rules.isChecked(RowControl::Buzzer), s.outputType == OutputType::Buzzer);
    for (RowControl upper : {RowControl::No, RowControl::Manual, RowControl::Buzzer}) {
        EXPECT_NE(rules.isChecked(upper), rules.isChecked(partnerOf(upper))) << nameOf(upper);
        // A pair is enabled or disabled as a whole, so a test may ask about one option and know
        // the state of the other.
        EXPECT_EQ(rules.isEnabled(upper), rules.isEnabled(partnerOf(upper))) << nameOf(upper);
    }
    EXPECT_EQ(rules.isChecked(RowControl::Both), s.outputBoth == OutputBoth::Both);
    EXPECT_EQ(rules.isChecked(RowControl::Indicator),
              s.faultIndicator == FaultIndicator::Indicator);
    // These three stay enabled even in indicator mode; otherwise a user could not untick Indicator
    // again.
    for (RowControl c : {RowControl::Indicator, RowControl::No, RowControl::Nc}) {
        EXPECT_TRUE(rules.isEnabled(c)) << nameOf(c);
    }
}

// Compared character by character with what describe returns, so a change of wording or order
// there has to be made here too.
constexpr const char* kAlarmDefaults = "NO MANUAL BUZZER SINGLE FAULT | disabled: none";
constexpr const char* kIndicatorMode =
    "NO MANUAL BUZZER SINGLE INDICATOR | disabled: Manual Auto Both Buzzer Bell";

using Steps = std::function<void(InputRowRules&)>;

// One sequence of steps on a new row and the describe text it must end with. The name goes into
// the failure trace, as the cases share one loop.
struct CascadeCase {
    const char* name;
    Steps steps;
    const char* expected;
};

// Clicks in the order given and drops the result of activate, so a refused click passes unnoticed.
// A box listed twice is ticked and then unticked. Tests that care about a refusal call activate
// themselves.
void click(InputRowRules& r, std::initializer_list<RowControl> controls) {
    for (RowControl c : controls) {
        r.activate(c);
    }
}

TEST(InputRowRulesTest, NewRowHoldsTheDefaultsWithEveryControlEnabled) {
    const InputRowRules rules;
    EXPECT_EQ(describe(rules), kAlarmDefaults);
    // reachable starts its search from InputRowState{}, which stands for a new row only as long as
    // this holds.
    EXPECT_EQ(rules.state(), InputRowState{});
    expectConsistent(rules);
}

// Clicks respect disabled controls, setters do not, and both start the same cascades. The cascade
// of Indicator runs on a change of mode, not on each call, and several cases differ only in that.
TEST(InputRowRulesTest, ActionsAndSettersEndAsTheRowsCouplingSays) {
    using C = RowControl;
    const CascadeCase cases[] = {
        {"tick Indicator over Auto and Bell",
         [](InputRowRules& r) {
             // Auto and Bell are selected first so that the tick has something to undo; from the
             // defaults the same text would prove little.
             click(r, {C::Auto, C::Bell, C::Indicator});
         },
         kIndicatorMode},
        {"tick Indicator over Auto and Both; NC stays",
         [](InputRowRules& r) {
             click(r, {C::Nc, C::Auto, C::Both, C::Indicator});
         },
         "NC MANUAL BUZZER SINGLE INDICATOR | disabled: Manual Auto Both Buzzer Bell"},
        {"untick Indicator brings neither Auto nor Bell back",
         [](InputRowRules& r) {
             // The second Indicator click unticks the box. The controls are enabled again, but the
             // earlier selections were overwritten and not remembered.
             click(r, {C::Auto, C::Bell, C::Indicator, C::Indicator});
         },
         kAlarmDefaults},
        {"tick Both over Bell selects Buzzer",
         [](InputRowRules& r) {
             click(r, {C::Bell, C::Both});
         },
         "NO MANUAL BUZZER BOTH FAULT | disabled: Buzzer Bell"},
        {"untick Both keeps Buzzer and enables the pair",
         [](InputRowRules& r) {
             // The first click on Both moves Bell to Buzzer, the second releases the pair. Bell
             // does not return, so the row ends at the defaults.
             click(r, {C::Bell, C::Both, C::Both});
         },
         kAlarmDefaults},
        {"setter BOTH over Bell",
         [](InputRowRules& r) {
             click(r, {C::Bell});
             r.setOutputBoth(OutputBoth::Both);
         },
         "NO MANUAL BUZZER BOTH FAULT | disabled: Buzzer Bell"},
        {"setter SINGLE with Both unticked keeps Bell",
         [](InputRowRules& r) {
             click(r, {C::Bell});
             // Both is not ticked, so SINGLE has nothing to release and must not touch the
             // selected sounder.
             r.setOutputBoth(OutputBoth::Single);
         },
         "NO MANUAL BELL SINGLE FAULT | disabled: none"},
        {"setter BELL with Both ticked selects the disabled Bell",
         [](InputRowRules& r) {
             click(r, {C::Both});
             // A click on Bell would be refused here, but the setter goes through. This gives BELL
             // together with BOTH, a pair of values that clicks alone cannot produce.
             r.setOutputType(OutputType::Bell);
         },
         "NO MANUAL BELL BOTH FAULT | disabled: Buzzer Bell"},
        {"setter FAULT in alarm mode with Both resets nothing",
         [](InputRowRules& r) {
             click(r, {C::Auto, C::Both});
             // The row is already an alarm, so nothing changes and the reset does not run: AUTO
             // and BOTH survive. On an indicator row the same call would clear them.
             r.setFaultIndicator(FaultIndicator::Fault);
         },
         "NO AUTO BUZZER BOTH FAULT | disabled: Buzzer Bell"},
        {"setter INDICATOR again keeps a BELL set meanwhile",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             r.setOutputType(OutputType::Bell);
             // The row is already an indicator, so the cascade does not run a second time and the
             // BELL set in between stays.
             r.setFaultIndicator(FaultIndicator::Indicator);
         },
         "NO MANUAL BELL SINGLE INDICATOR | disabled: Manual Auto Both Buzzer Bell"},
        {"setter FAULT on an indicator row resets AUTO and BOTH set meanwhile",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             r.setFaultType(FaultType::Auto);
             r.setOutputBoth(OutputBoth::Both);
             // This time the mode does change, from indicator to alarm, so the reset runs and
             // takes AUTO and BOTH back to MANUAL and SINGLE.
             r.setFaultIndicator(FaultIndicator::Fault);
         },
         kAlarmDefaults},
        {"setter SINGLE on an indicator row enables only the sounder pair",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             // SINGLE enables Buzzer and Bell without looking at the indicator mode, while Manual,
             // Auto and Both stay disabled. It differs from the alarm case above, where the pair
             // was enabled already.
             r.setOutputBoth(OutputBoth::Single);
         },
         "NO MANUAL BUZZER SINGLE INDICATOR | disabled: Manual Auto Both"},
        {"a user's Bell on the sounder pair that SINGLE enabled on an indicator row",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             r.setOutputBoth(OutputBoth::Single);
             // Only the first click counts: Bell is on the enabled pair, whereas Auto and Both are
             // still disabled and are ignored. The row therefore keeps MANUAL and SINGLE.
             click(r, {C::Bell, C::Auto, C::Both});
         },
         "NO MANUAL BELL SINGLE INDICATOR | disabled: Manual Auto Both"},
        {"setter BOTH on an indicator row ticks the disabled Both",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             r.setOutputBoth(OutputBoth::Both);
         },
         "NO MANUAL BUZZER BOTH INDICATOR | disabled: Manual Auto Both Buzzer Bell"},
        {"setter AUTO on an indicator row selects the disabled Auto",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             r.setFaultType(FaultType::Auto);
         },
         "NO AUTO BUZZER SINGLE INDICATOR | disabled: Manual Auto Both Buzzer Bell"},
        {"the contact pair changes no enabled state",
         [](InputRowRules& r) {
             click(r, {C::Both});
             r.setInputType(InputType::NC);
             // The setter has already selected NC, so clicking NO and then NC moves the contact
             // away and back. The sounder pair must stay disabled by Both throughout.
             click(r, {C::No, C::Nc});
         },
         "NC MANUAL BUZZER BOTH FAULT | disabled: Buzzer Bell"},
    };
    for (const CascadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputRowRules rules;
        c.steps(rules);
        EXPECT_EQ(describe(rules), c.expected);
        expectConsistent(rules);
    }
}

// The steps in before bring a new row to the point where a click on control must be refused.
struct RefusedCase {
    const char* name;
    Steps before;
    RowControl control;
};

// A click does nothing on a disabled control or on the option that is already selected.
TEST(InputRowRulesTest, ActionsOnDisabledControlsAndSelectedOptionsChangeNothing) {
    using C = RowControl;
    const Steps indicator = [](InputRowRules& r) { click(r, {C::Indicator}); };
    const Steps both = [](InputRowRules& r) { click(r, {C::Both}); };
    const Steps nc = [](InputRowRules& r) { click(r, {C::Nc}); };
    const RefusedCase cases[] = {
        {"Manual on an indicator row", indicator, C::Manual},
        {"Auto on an indicator row", indicator, C::Auto},
        {"Both on an indicator row", indicator, C::Both},
        {"Bell on an indicator row", indicator, C::Bell},
        {"Bell with Both ticked", both, C::Bell},
        {"selected Buzzer with Both ticked", both, C::Buzzer},
        {"selected NO", [](InputRowRules&) {}, C::No},
        {"selected NC", nc, C::Nc},
        {"selected Manual", [](InputRowRules&) {}, C::Manual},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputRowRules rules;
        c.before(rules);
        // Kept as a copy, so that a change made by activate shows up in the comparison instead of
        // being followed.
        const InputRowState before = rules.state();
        // Both halves matter: the return value tells the caller that nothing happened, and the
        // state comparison proves it.
        EXPECT_FALSE(rules.activate(c.control));
        EXPECT_EQ(rules.state(), before);
        expectConsistent(rules);
    }
}

// Text is matched in upper or lower case but not mixed, and numbers only as 0 or 1. A recognised
// value acts like the setter, cascades included.
TEST(InputRowRulesTest, ValuesFromOutsideSelectOnlyWhatTheyName) {
    InputRowRules rules;
    EXPECT_TRUE(rules.set(InputField::InputType, std::string("nc")));
    // The number 1 stands for BOTH here and disables the sounder pair, as the setter would.
    EXPECT_TRUE(rules.set(InputField::OutputBoth, 1LL));
    EXPECT_EQ(describe(rules), "NC MANUAL BUZZER BOTH FAULT | disabled: Buzzer Bell");
    const InputRowState before = rules.state();
    // The text "1" is refused although the number 1 is accepted, and 2 and -1 lie just outside the
    // accepted range. Each value is tried on all five fields, and none may move the row from the
    // state saved above.
    const InputValue unrecognised[] = {std::string("Nc"), std::string(""), std::string("1"), 2LL,
                                       -1LL};
    for (InputField field : {InputField::InputType, InputField::FaultType, InputField::OutputType,
                             InputField::OutputBoth, InputField::FaultIndicator}) {
        for (const InputValue& value : unrecognised) {
            EXPECT_FALSE(rules.set(field, value));
        }
    }
    EXPECT_EQ(rules.state(), before);
    // Starting from NC and BOTH, the cascade brings BOTH back to SINGLE and leaves the contact at
    // NC.
    EXPECT_TRUE(rules.set(InputField::FaultIndicator, std::string("INDICATOR")));
    EXPECT_EQ(describe(rules),
              "NC MANUAL BUZZER SINGLE INDICATOR | disabled: Manual Auto Both Buzzer Bell");
}

// Every operation a row takes, to compare two rows step by step.
std::vector<std::pair<std::string, Steps>> everyOperation() {
    std::vector<std::pair<std::string, Steps>> ops;
    for (RowControl c : kRowControls) {
        // The lambda captures the control by value because it is called long after this loop has
        // ended.
        ops.emplace_back(std::string("click ") + nameOf(c),
                         [c](InputRowRules& r) { r.activate(c); });
    }
    for (InputField field : {InputField::InputType, InputField::FaultType, InputField::OutputType,
                             InputField::OutputBoth, InputField::FaultIndicator}) {
        // Both values of each of the five fields give ten setter operations, which also run on
        // disabled controls.
        for (long long value : {0LL, 1LL}) {
            ops.emplace_back(
                "setter " + std::to_string(static_cast<int>(field)) + "=" + std::to_string(value),
                [field, value](InputRowRules& r) { r.set(field, value); });
        }
    }
    return ops;
}

// The eight values of a state as bits, to tell states apart.
unsigned bitsOf(const InputRowState& s) {
    // Bit i here means the same as bit(i) in RestoreTakesEveryCombinationExactly, so a traced
    // number can be looked up there. A new row is 32 + 64 + 128 = 224; a row just turned into an
    // indicator is 16.
    return (s.inputType == InputType::NC ? 1U : 0U) | (s.faultType == FaultType::Auto ? 2U : 0U) |
           (s.outputType == OutputType::Bell ? 4U : 0U) |
           (s.outputBoth == OutputBoth::Both ? 8U : 0U) |
           (s.faultIndicator == FaultIndicator::Indicator ? 16U : 0U) |
           (s.resetEnabled ? 32U : 0U) | (s.bothEnabled ? 64U : 0U) |
           (s.sounderEnabled ? 128U : 0U);
}

// Every state that the operations reach from a new row, each once.
std::vector<InputRowState> reachable(const std::vector<std::pair<std::string, Steps>>& ops) {
    // The list is both the result and the queue: states are appended while the loop moves towards
    // the end. It has to go by index, since push_back may move the elements and would invalidate
    // an iterator.
    std::vector<InputRowState> found{InputRowState{}};
    std::set<unsigned> seen{bitsOf(found[0])};
    for (std::size_t i = 0; i < found.size(); ++i) {
        for (const auto& op : ops) {
            InputRowRules rules;
            // Each operation starts from the same stored state, not from what the previous
            // operation left behind.
            rules.restore(found[i]);
            op.second(rules);
            // insert reports true only for a state not met before. With eight bits there are at
            // most 256 of them, so the loop ends.
            if (seen.insert(bitsOf(rules.state())).second) {
                found.push_back(rules.state());
            }
        }
    }
    return found;
}

// A user's clicks alone keep a row in one of three modes: an alarm with one sounder (any
// selection, all enabled), an alarm with both sounders (Buzzer selected, the sounder pair
// disabled), or an indicator (Manual, Buzzer, one sounder, the five dependent controls disabled).
TEST(InputRowRulesTest, ClicksAloneReachOnlyTheThreeModes) {
    std::vector<std::pair<std::string, Steps>> clicks;
    for (RowControl c : kRowControls) {
        clicks.emplace_back(nameOf(c), [c](InputRowRules& r) { r.activate(c); });
    }
    const std::vector<InputRowState> states = reachable(clicks);
    // 8 selections of one sounder, 4 with both, 2 indicators (the contact pair is free).
    EXPECT_EQ(states.size(), 14u);
    for (const InputRowState& s : states) {
        SCOPED_TRACE(bitsOf(s));
        // Two settings decide the mode, and the enabled flags and the forced selections are then
        // derived from them. An alarm with one sounder has no forced selection, so nothing is
        // asserted about its fault type or sounder.
        const bool indicator = s.faultIndicator == FaultIndicator::Indicator;
        const bool both = s.outputBoth == OutputBoth::Both;
        EXPECT_FALSE(indicator && both);
        EXPECT_EQ(s.resetEnabled, !indicator);
        EXPECT_EQ(s.bothEnabled, !indicator);
        EXPECT_EQ(s.sounderEnabled, !indicator && !both);
        if (indicator) {
            EXPECT_EQ(s.faultType, FaultType::Manual);
        }
        if (indicator || both) {
            EXPECT_EQ(s.outputType, OutputType::Buzzer);
        }
    }
}

// Whatever the setters and clicks do to a row, its controls agree with its settings afterwards.
TEST(InputRowRulesTest, EveryReachableStateShowsItsSettings) {
    const std::vector<InputRowState> states = reachable(everyOperation());
    // The setters must lead beyond the click-only states, for example to BELL with BOTH; if not,
    // this test would repeat the one above.
    EXPECT_GT(states.size(), 14u);
    for (const InputRowState& s : states) {
        SCOPED_TRACE(bitsOf(s));
        for (const auto& [name, op] : everyOperation()) {
            SCOPED_TRACE(name);
            InputRowRules rules;
            rules.restore(s);
            op(rules);
            expectConsistent(rules);
        }
    }
}

// A restored row is the row it was read from: it answers every further operation alike.
TEST(InputRowRulesTest, RestoredRowAnswersEveryOperationAsTheOriginal) {
    using C = RowControl;
    // Mostly states that clicks cannot reach, where the enabled flags do not follow from the
    // settings. If restore worked the flags out instead of taking them over, the rows would drift
    // apart here.
    const CascadeCase reached[] = {
        {"alarm with Bell and NC",
         [](InputRowRules& r) {
             click(r, {C::Bell, C::Nc});
         },
         ""},
        {"Both(all) then Bell(all)",
         [](InputRowRules& r) {
             r.setOutputBoth(OutputBoth::Both);
             r.setOutputType(OutputType::Bell);
         },
         ""},
        {"Both(Non) on an indicator row",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             r.setOutputBoth(OutputBoth::Single);
         },
         ""},
        {"Auto and Both set on an indicator row",
         [](InputRowRules& r) {
             r.setFaultIndicator(FaultIndicator::Indicator);
             r.setFaultType(FaultType::Auto);
             r.setOutputBoth(OutputBoth::Both);
         },
         ""},
    };
    const auto ops = everyOperation();
    for (const CascadeCase& c : reached) {
        InputRowRules original;
        c.steps(original);
        for (const auto& [name, op] : ops) {
            SCOPED_TRACE(std::string(c.name) + ", then " + name);
            InputRowRules restored;
            restored.restore(original.state());
            EXPECT_EQ(restored.state(), original.state());
            // The operation runs on a copy, so the original is still in the reached state for the
            // next one.
            InputRowRules next = original;
            op(next);
            op(restored);
            // The text also compares what isEnabled answers, in addition to the stored state
            // compared below.
            EXPECT_EQ(describe(restored), describe(next));
            EXPECT_EQ(restored.state(), next.state());
        }
    }
}

// Any state, also one that no operation reaches, comes back exactly, with controls that agree.
TEST(InputRowRulesTest, RestoreTakesEveryCombinationExactly) {
    // Eight two-valued members give 2^8 = 256 combinations, including contradictory ones such as
    // an indicator row with everything enabled.
    for (unsigned bits = 0; bits < 256; ++bits) {
        const auto bit = [bits](unsigned i) { return ((bits >> i) & 1U) != 0; };
        InputRowState s;
        s.inputType = bit(0) ? InputType::NC : InputType::NO;
        s.faultType = bit(1) ? FaultType::Auto : FaultType::Manual;
        s.outputType = bit(2) ? OutputType::Bell : OutputType::Buzzer;
        s.outputBoth = bit(3) ? OutputBoth::Both : OutputBoth::Single;
        s.faultIndicator = bit(4) ? FaultIndicator::Indicator : FaultIndicator::Fault;
        s.resetEnabled = bit(5);
        s.bothEnabled = bit(6);
        s.sounderEnabled = bit(7);
        SCOPED_TRACE(bits);
        InputRowRules rules;
        // The row first leaves its defaults, so a restore that skipped a member would be noticed.
        // On a new row, bits = 224 would pass even if restore did nothing.
        click(rules, {RowControl::Indicator});
        rules.restore(s);
        EXPECT_EQ(rules.state(), s);
        expectConsistent(rules);
        // One control stands for each flag; expectConsistent has already shown that its partner is
        // enabled alike.
        EXPECT_EQ(rules.isEnabled(RowControl::Auto), s.resetEnabled);
        EXPECT_EQ(rules.isEnabled(RowControl::Both), s.bothEnabled);
        EXPECT_EQ(rules.isEnabled(RowControl::Bell), s.sounderEnabled);
    }
}

}  // namespace
}  // namespace ornak
