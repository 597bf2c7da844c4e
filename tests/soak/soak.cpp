// The soak's event mix and the invariants of the turn table.
#include "soak.h"

#include <sstream>

#include "game/judgement.h"
#include "game_fixture.h"
#include "names/controls.h"
#include "names/texts.h"

namespace soak {
namespace {

using testing_support::GameFixture;

// What the controls show, read as one row of the turn table. The game is not asked for its state:
// state() works it out afresh before and after each event, and none stands for a mix of controls
// that fits no row, which check() reports as a failure.
enum class State { ready, memorising, answering, wrong, solved, none };

const char* name_of(State s) {
    switch (s) {
        case State::ready:
            return "ready";
        case State::memorising:
            return "memorising";
        case State::answering:
            return "answering";
        case State::wrong:
            return "after a wrong guess";
        case State::solved:
            return "solved";
        case State::none:
            return "no state of the turn table";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new state is left out.
    return "?";
}

// Plays one stream of random events against a game fixture. run() reads the state, lets step() do
// one event, reads the state again and hands both to check(); the first broken rule ends the run.
class Soak {
  public:
    // For a stream of zero or more the fixture's first argument cycles through 1 to 9: stream 9
    // gives 1, stream 10 gives 2, and these two draws start with the preface panel shown. A
    // negative stream would fall outside that range.
    Soak(std::int64_t stream) : g(1 + static_cast<int>(stream % 9), stream) {
        driver.reseed_from_clock(stream);
        g.platform.answers.clear();
    }

    Result run(long events) {
        Result result;
        for (long e = 0; e < events; ++e) {
            const State before = state();
            // Both captions are copied before the step, because the event may overwrite them and
            // the counts below compare old with new.
            const ui::Text verdict_before = g[names::verdict].caption();
            const ui::Text start_before = g[names::start].caption();
            std::ostringstream what;
            step(what);
            // Counted before the check, so a failure at event 0 still reports one event.
            ++result.events;
            const State after = state();
            if (after == State::memorising && before != State::memorising &&
                start_before == texts::start) {
                ++result.turns_dealt;
            }
            const ui::Text verdict = g[names::verdict].caption();
            if (verdict != verdict_before && verdict == texts::right) ++result.verdicts_right;
            // The state must change too, so a second wrong guess in a row, going from wrong to
            // wrong, is not counted again.
            if (verdict == texts::wrong && before != after) ++result.verdicts_wrong;
            if (std::string problem = check(before, after); !problem.empty()) {
                std::ostringstream out;
                out << "event " << e << " (" << what.str() << ") from " << name_of(before) << " to "
                    << name_of(after) << ": " << problem;
                result.failure = out.str();
                return result;
            }
        }
        return result;
    }

  private:
    int draw(int low, int high) { return driver.between(low, high); }

    ui::Point random_point() {
        // Reaches two pixels past each edge, so presses outside the client area are tried as well.
        // The braces fix the order of the draws, x before y, which keeps a stream repeatable.
        return {draw(-2, g.w.client_width() + 1), draw(-2, g.w.client_height() + 1)};
    }

    void step(std::ostringstream& what) {
        // Every exit question is answered No, so the game goes on.
        g.platform.answers.assign(1, ui::Answer::no);
        // The case labels are the weights, out of twelve: three for a click anywhere, two each for
        // a move and for 开始, one for each other event. A new case needs the upper bound raised
        // with it.
        switch (draw(0, 11)) {
            case 0:
            case 1:
            case 2: {
                const ui::Point p = random_point();
                what << "click at " << p.x << "," << p.y;
                g.click_at(p);
                break;
            }
            case 3: {
                const ui::Point p = random_point(), q = random_point();
                what << "press at " << p.x << "," << p.y << ", release at " << q.x << "," << q.y;
                g.w.press(p);
                g.w.release(q);
                break;
            }
            case 4:
            case 5: {
                const ui::Point p = random_point();
                what << "move to " << p.x << "," << p.y;
                g.w.move(p);
                break;
            }
            case 6:
            case 7:
                what << "click 开始";
                g.click(names::start);
                break;
            case 8: {
                const int item = draw(0, 3);
                what << "pick size " << item;
                // Picks only where the list itself is topmost at its centre; when something covers
                // it, the event passes without effect but still counts.
                if (g.w.control_at(g.centre(names::size_list)) == &g[names::size_list]) {
                    g.pick_size(item);
                }
                break;
            }
            case 9: {
                const ui::Key keys[] = {ui::Key::tab,    ui::Key::backtab, ui::Key::space,
                                        ui::Key::escape, ui::Key::enter,   ui::Key::up,
                                        ui::Key::down};
                // The bound must follow the length of keys. The failure text gives this index, so
                // key 2 is space.
                const int k = draw(0, 6);
                what << "key " << k;
                g.w.key(keys[k]);
                break;
            }
            case 10:
                what << "time passes";
                // With the countdown's period of 1000 ms, one such step can cross no tick, one or
                // two.
                g.platform.advance(draw(0, 1500));
                break;
            case 11: {
                // A player who knows the board: press the label of an active tile.
                const int n = g.board_size();
                const int i = draw(1, n * n);
                what << "press tile " << i;
                g.w.press(g.centre(names::tile_label(i)));
                break;
            }
        }
    }

    // Tiles are numbered from 1, so a board of size 3 uses tiles 1 to 9 and the rest must stay
    // hidden.
    int active() const { return g.board_size() * g.board_size(); }

    State state() const {
        const ui::Control& start = g[names::start];
        const ui::Text verdict = g[names::verdict].caption();
        const bool question_shown = g[names::question_picture].visible();
        int shown = 0, with_picture = 0;
        for (int i = 1; i <= active(); ++i) {
            // A bool adds 0 or 1, so both sums can be compared with active().
            shown += g[names::tile_picture(i)].visible();
            with_picture += g[names::tile_picture(i)].picture() != nullptr;
        }
        const bool all_shown = shown == active();
        if (start.caption() == texts::answer) {
            return !start.disabled() && all_shown && with_picture == active() && !question_shown &&
                           verdict.empty()
                       ? State::memorising
                       : State::none;
        }
        if (start.caption() != texts::start) return State::none;
        if (!question_shown) {
            // A verdict left on show is accepted here; only pictures, visibility and the button
            // decide.
            return !start.disabled() && all_shown && with_picture == 0 ? State::ready : State::none;
        }
        if (start.disabled()) {
            // While answering, every picture box is hidden, so that the labels beneath can take
            // the press.
            return shown == 0 && verdict.empty() ? State::answering : State::none;
        }
        // A wrong verdict with all pictures shown falls through to none; a right one counts as
        // solved however many are shown.
        if (verdict == texts::wrong && shown < active()) return State::wrong;
        if (verdict == texts::right) return State::solved;
        return State::none;
    }

    // Some press leads on: 开始 takes a press, or an uncovered tile label does, or the
    // size list does.
    bool can_go_on() const {
        if (!g[names::start].disabled() &&
            g.w.control_at(g.centre(names::start)) == &g[names::start])
            return true;
        if (g.w.control_at(g.centre(names::size_list)) == &g[names::size_list]) return true;
        for (int i = 1; i <= active(); ++i) {
            const ui::Control& label = g[names::tile_label(i)];
            const ui::Rect r = g.w.client_rect(label);
            // Probing two corners besides the centre finds a label that is only partly covered.
            for (const ui::Point p :
                 {g.centre(names::tile_label(i)), ui::Point{r.left + 2, r.top + 2},
                  ui::Point{r.right() - 3, r.bottom() - 3}}) {
                if (g.w.control_at(p) == &label) return true;
            }
        }
        // The countdown hides the panel within ten seconds, uncovering everything.
        return g[names::preface_panel].visible();
    }

    // Returns the first broken rule in words, or an empty string when all hold.
    std::string check(State before, State after) const {
        if (after == State::none) return "the board is in no state of the turn table";
        for (int i = active() + 1; i <= names::tile_count; ++i) {
            if (g[names::tile_picture(i)].visible() || g[names::tile_label(i)].visible()) {
                return "inactive tile " + std::to_string(i) + " is shown";
            }
        }
        if (after == State::memorising || after == State::answering || after == State::wrong ||
            after == State::solved) {
            // The ready state is left out, since no question has been dealt there.
            if (g.question_tile() == 0) return "the question is not on exactly one active tile";
        }
        // A solved board may stay solved, be dealt anew or return to ready; answering or wrong
        // after it is an error.
        if (before == State::solved && after != State::solved && after != State::memorising &&
            after != State::ready) {
            return "a solved board was judged again";
        }
        // The exit question is always answered No here, after which the handler checks the box
        // again.
        if (!g[names::agreement].checked()) return "the agreement box was left unchecked";
        if (!can_go_on()) return "no press can lead to a new turn";
        return {};
    }

    GameFixture g;
    // Separate from the fixture's random source, so choosing events takes no draws from the
    // game's.
    ui::ClockRandom driver;
};

}  // namespace

Result run(std::int64_t stream, long events) {
    return Soak(stream).run(events);
}

}  // namespace soak
