// Scenario scripts: what a line means, and the message for each kind of mistake.

#include "main/runner/scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using runner::EventType;
using runner::ParseScenario;
using runner::Scenario;
using runner::ScenarioError;
using runner::ScenarioEvent;

namespace {

// Feeds short scripts to ParseScenario and checks either the events that come back or the text of
// the ScenarioError it throws. One handles single lines that should parse, ErrorOf turns a throw
// into a string for the table of mistakes, and the other tests cover whole scripts, file loading
// and key names. The scripts are all read with this frame length, which turns "frame N" into a due
// time: frame 60 is due at 1.0 s. The "s.txt" passed along with a script is only a label that
// returns at the front of messages.
constexpr double kFrame = 1.0 / 60.0;

// Uses EXPECT because the ASSERT macros need a function that returns void. On a wrong count the
// failure names the line, and an empty list gives a default event, so front() is not called on an
// empty vector.
ScenarioEvent One(const std::string& line) {
  Scenario s = ParseScenario(line, "s.txt", kFrame);
  EXPECT_EQ(s.events.size(), 1u) << line;
  return s.events.empty() ? ScenarioEvent{} : s.events.front();
}

// The fallback text matches no expected message, so a bad script that is accepted shows up as "(no
// error)" in the failure. Other exception types pass through and fail the running test.
std::string ErrorOf(const std::string& text) {
  try {
    ParseScenario(text, "s.txt", kFrame);
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST(ScenarioParser, ReadsEveryEventWithItsArguments) {
  ScenarioEvent e = One("at 1.5 screen 800 600 dpi 160");
  EXPECT_EQ(e.type, EventType::Screen);
  EXPECT_DOUBLE_EQ(e.time, 1.5);
  EXPECT_EQ(e.width, 800);
  EXPECT_EQ(e.height, 600);
  // ASSERT stops the test here, since dereferencing an empty optional on the next line would be
  // undefined.
  ASSERT_TRUE(e.dpi.has_value());
  EXPECT_FLOAT_EQ(*e.dpi, 160.0f);
  // Leaving the dpi out is kept apart from giving one: the field stays empty instead of taking a
  // default.
  EXPECT_FALSE(One("at 0 screen 320 480").dpi.has_value());

  e = One("at 2 tap 320.5 568");
  EXPECT_EQ(e.type, EventType::Tap);
  EXPECT_FLOAT_EQ(e.x, 320.5f);
  EXPECT_FLOAT_EQ(e.y, 568.0f);
  EXPECT_EQ(One("at 2 down 1 2").type, EventType::Down);
  EXPECT_EQ(One("at 2 up 1 2").type, EventType::Up);
  EXPECT_EQ(One("at 2 move 1 2").type, EventType::Move);

  EXPECT_EQ(One("at 3 key escape").keyCode, 27);
  // Escape and back are two names for one code, and upper or lower case makes no difference.
  EXPECT_EQ(One("at 3 key BACK").keyCode, 27);
  EXPECT_EQ(One("at 3 keydown space").type, EventType::KeyDown);
  // A number of several digits is taken as the code itself.
  EXPECT_EQ(One("at 3 keyup 319").keyCode, 319);
  EXPECT_EQ(One("at 3 key a").keyCode, 'a');

  // One event carries all the fingers of the line, in the order written. The ASSERT on the size
  // guards the index 1 used below.
  e = One("at 4 touches 0:began:10:20 1:moved:30.5:40");
  ASSERT_EQ(e.touches.size(), 2u);
  EXPECT_EQ(e.touches[1].fingerId, 1);
  EXPECT_EQ(e.touches[1].phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(e.touches[1].x, 30.5f);
  // The script may spell the phase with a double l although the enumerator has one.
  EXPECT_EQ(One("at 4 touches 3:cancelled:0:0").touches[0].phase, engine::TouchPhase::Canceled);

  e = One("at 5 target stones tracked");
  EXPECT_EQ(e.name, "stones");
  EXPECT_EQ(e.status, arkit::TrackableStatus::Tracked);
  // Statuses may be script words that differ from the enumerator names, or numbers: "extended"
  // gives ExtendedTracked and 0 gives NotFound. A number without a status, such as 7, is an error
  // in the table further down.
  EXPECT_EQ(One("at 5 target stones extended").status, arkit::TrackableStatus::ExtendedTracked);
  EXPECT_EQ(One("at 5 target stones 0").status, arkit::TrackableStatus::NotFound);
  // Quotes hold a name with a space together as one argument and are not part of the name.
  EXPECT_EQ(One("at 5 target \"two words\" detected").name, "two words");

  e = One("at 5 pose stones -1.5 0 3e-1");
  EXPECT_EQ(e.type, EventType::Pose);
  EXPECT_EQ(e.name, "stones");
  EXPECT_FLOAT_EQ(e.position.x, -1.5f);
  EXPECT_FLOAT_EQ(e.position.z, 0.3f);
  // The rotation of a pose is optional but comes whole: three numbers leave it empty, six fill it,
  // and four are a mistake because RY is then missing. A device line needs all six.
  EXPECT_FALSE(e.rotation.has_value());
  e = One("at 5 pose stones 0 0 3 90 -45 10");
  ASSERT_TRUE(e.rotation.has_value());
  EXPECT_FLOAT_EQ(e.rotation->y, -45.0f);
  e = One("at 5 device 0 10 0 106.7 0 0");
  EXPECT_EQ(e.type, EventType::Device);
  EXPECT_FLOAT_EQ(e.position.y, 10.0f);
  ASSERT_TRUE(e.rotation.has_value());
  EXPECT_FLOAT_EQ(e.rotation->x, 106.7f);

  EXPECT_EQ(One("at 6 init-error -2").code, -2);
  EXPECT_EQ(One("at 6 ui-click Canvas/Menu/Close").name, "Canvas/Menu/Close");
  EXPECT_EQ(One("at 6 probe Stage/Statue").type, EventType::Probe);
  EXPECT_EQ(One("at 6 probe Stage/Statue").name, "Stage/Statue");
  EXPECT_EQ(One("at 6 share-result CLOSED").name, "CLOSED");
  EXPECT_EQ(One("at 6 share-result shared").name, "SHARED");  // case ignored, kept as named
  EXPECT_EQ(One("at 6 pause").type, EventType::Pause);
  EXPECT_EQ(One("at 6 resume").type, EventType::Resume);
  EXPECT_EQ(One("at 6 fullscreen-close").type, EventType::FullscreenClose);
  EXPECT_EQ(One("at 6 quit").type, EventType::Quit);
}

TEST(ScenarioParser, PlacesEventsByTimeOrFrameAndKeepsTheirLines) {
  const Scenario s = ParseScenario(
      "# a comment line\n"
      "\n"
      "at 0.5 tap 1 2   # a comment after the event\n"
      "frame 60 key escape\n"
      "   at 1.0 target \"a # b\" tracked\n",
      "s.txt", kFrame);
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].line, 3);
  // The text kept for an event starts after the time and ends before the trailing comment and the
  // spaces in front of it.
  EXPECT_EQ(s.events[0].text, "tap 1 2");
  EXPECT_FALSE(s.events[0].byFrame);
  EXPECT_EQ(s.events[1].line, 4);
  EXPECT_TRUE(s.events[1].byFrame);
  EXPECT_EQ(s.events[1].frame, 60);
  EXPECT_DOUBLE_EQ(s.events[1].DueTime(kFrame), 1.0);
  // Inside quotes a # is an ordinary character. The name loses its quotes while the text keeps
  // them as written.
  EXPECT_EQ(s.events[2].name, "a # b");
  EXPECT_EQ(s.events[2].text, "target \"a # b\" tracked");
  EXPECT_DOUBLE_EQ(s.LastEventTime(kFrame), 1.0);
}

TEST(ScenarioParser, AcceptsWindowsLineEndsAByteOrderMarkAndAnEmptyScript) {
  // The carriage return must go before the line is split, or the event text would be "quit\r" and
  // the second line would not count as blank.
  const Scenario s = ParseScenario("at 1 quit\r\n\r\n", "s.txt", kFrame);
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].text, "quit");
  // The mark stands in a literal of its own because a hex escape takes in every hex digit after
  // it: written together, the "a" of "at" would become part of \xBF.
  const Scenario marked = ParseScenario(
      "\xEF\xBB\xBF"
      "at 1 quit\n",
      "s.txt", kFrame);
  ASSERT_EQ(marked.events.size(), 1u);
  EXPECT_EQ(marked.events[0].line, 1);
  // Only at the start: elsewhere it is a mistake, named as such.
  EXPECT_THROW(ParseScenario("at 1 quit\n\xEF\xBB\xBF"
                             "at 2 quit\n",
                             "s.txt", kFrame),
               runner::ScenarioError);
  EXPECT_TRUE(ParseScenario("", "s.txt", kFrame).events.empty());
  EXPECT_TRUE(ParseScenario("# nothing\n", "s.txt", kFrame).events.empty());
  // With no events there is no last one to ask, so the answer is zero.
  EXPECT_DOUBLE_EQ(ParseScenario("", "s.txt", kFrame).LastEventTime(kFrame), 0.0);
}

TEST(ScenarioParser, NamesTheLineAndTheReasonOfEachMistake) {
  // The message holds only the beginning of what is expected, so an entry may leave out a long
  // tail such as the usage text.
  struct Case {
    const char* text;
    const char* message;
  };
  // Each script has one mistake, and the number after "s.txt" is the line it is on, which is why
  // the scripts of several lines at the end expect 3 and 2. Order is judged in seconds whichever
  // way a line gives its time: after "at 1.5", "frame 60" is due at 60/60 = 1.000 s and is
  // refused. Words such as nan and inf are refused as numbers even though common conversion
  // functions accept them.
  const Case cases[] = {
      {"tap 1 2", "s.txt:1: a line starts with \"at SECONDS\" or \"frame N\", not \"tap\""},
      {"at", "s.txt:1: \"at\" needs a time in seconds"},
      {"at soon tap 1 2", "s.txt:1: the time \"soon\" is not a number of seconds"},
      {"at -1 quit", "s.txt:1: the time -1 is negative"},
      {"at nan quit", "s.txt:1: the time \"nan\" is not a number of seconds"},
      {"frame 1.5 quit", "s.txt:1: the frame \"1.5\" is not a whole number"},
      {"frame -3 quit", "s.txt:1: the frame -3 is out of range (0 to 100000000)"},
      {"at 1", "s.txt:1: no event after \"at 1\""},
      {"at 1 jump", "s.txt:1: unknown event \"jump\""},
      {"at 1 tap 5", "s.txt:1: tap needs Y (usage: tap X Y)"},
      {"at 1 tap 5 x", "s.txt:1: Y of tap is not a number: \"x\""},
      {"at 1 tap -5 3", "s.txt:1: X of tap is negative: -5"},
      {"at 1 tap 1 2 3", "s.txt:1: too many arguments for tap from \"3\" (usage: tap X Y)"},
      {"at 1 screen 0 100", "s.txt:1: the width of screen is out of range (1 to 16384): 0"},
      {"at 1 screen 10 10 ppi 3", "s.txt:1: screen takes \"dpi D\" after its size, not \"ppi\""},
      {"at 1 screen 10 10 dpi -3", "s.txt:1: the dpi of screen is not a positive number: \"-3\""},
      {"at 1 key", "s.txt:1: key needs a key name (usage: key NAME)"},
      {"at 1 key hyper", "s.txt:1: unknown key \"hyper\""},
      {"at 1 touches", "s.txt:1: touches needs at least one finger"},
      {"at 1 touches 0:began:1", "s.txt:1: a touch is ID:PHASE:X:Y, not \"0:began:1\""},
      {"at 1 touches 0:wiggle:1:2", "s.txt:1: unknown touch phase \"wiggle\""},
      {"at 1 touches 0:began:1:2 0:moved:3:4", "s.txt:1: finger 0 appears twice"},
      {"at 1 touches 0:began:-1:2",
       "s.txt:1: the position of \"0:began:-1:2\" is not two numbers from 0 to 100000"},
      // Finite doubles beyond any screen, which single precision would make infinite.
      {"at 1 tap 1e39 1e39", "s.txt:1: X of tap is too large (at most 100000 pixels): 1e39"},
      {"at 1 move 5 100001", "s.txt:1: Y of move is too large (at most 100000 pixels): 100001"},
      {"at 1 down inf 3", "s.txt:1: X of down is not a number: \"inf\""},
      {"at 1 touches 0:began:1e39:2",
       "s.txt:1: the position of \"0:began:1e39:2\" is not two numbers from 0 to 100000"},
      {"at 1e39 quit", "s.txt:1: the time 1e39 is too far away"},
      {"at 1 target stones", "s.txt:1: target needs a status (usage: target NAME STATUS)"},
      {"at 1 target stones lost", "s.txt:1: unknown trackable status \"lost\""},
      {"at 1 share-result completed",
       "s.txt:1: unknown share result \"completed\" (CLOSED, SHARED or FAILED)"},
      {"at 1 target stones 7", "s.txt:1: unknown trackable status \"7\""},
      {"at 1 init-error e", "s.txt:1: the code of init-error is not a whole number: \"e\""},
      {"at 1 pose", "s.txt:1: pose needs a target name (usage: pose NAME X Y Z [RX RY RZ])"},
      {"at 1 pose stones 1 2", "s.txt:1: pose needs Z (usage: pose NAME X Y Z [RX RY RZ])"},
      {"at 1 pose stones 1 2 3 4", "s.txt:1: pose needs RY (usage: pose NAME X Y Z [RX RY RZ])"},
      {"at 1 pose stones 1 2 3 4 5 6 7", "s.txt:1: too many arguments for pose from \"7\""},
      {"at 1 pose stones 1 nan 3", "s.txt:1: Y of pose is not a number: \"nan\""},
      {"at 1 pose stones 1 2 inf", "s.txt:1: Z of pose is not a number: \"inf\""},
      {"at 1 pose stones 1 2 3 0 1e9 0",
       "s.txt:1: RY of pose is out of range (-1000000 to 1000000): 1e9"},
      {"at 1 device 0 10 0 90 0", "s.txt:1: device needs RZ (usage: device X Y Z RX RY RZ)"},
      {"at 1 device 0 10 0 90 0 x", "s.txt:1: RZ of device is not a number: \"x\""},
      {"at 1 ui-click /Canvas",
       "s.txt:1: the object path \"/Canvas\" is not NAME/NAME/... from a root object"},
      {"at 1 ui-click a//b",
       "s.txt:1: the object path \"a//b\" is not NAME/NAME/... from a root object"},
      {"at 1 probe", "s.txt:1: probe needs an object path (usage: probe PATH)"},
      {"at 1 probe Stage/",
       "s.txt:1: the object path \"Stage/\" is not NAME/NAME/... from a root object"},
      {"at 1 probe a b", "s.txt:1: too many arguments for probe from \"b\""},
      {"at 1 share-result", "s.txt:1: share-result needs a result name"},
      {"at 1 quit now", "s.txt:1: too many arguments for quit from \"now\""},
      {"at 1 target \"open stones tracked", "s.txt:1: a quoted word has no closing quote"},
      {"at 1 target a\"b tracked", "s.txt:1: a quote may only start a word"},
      {"# fine\nat 2 quit\nat 1 quit",
       "s.txt:3: events must come in time order: this one is due at 1.000 s, before the one on "
       "line 2 at 2.000 s"},
      {"at 1.5 quit\nframe 60 quit",
       "s.txt:2: events must come in time order: this one is due at 1.000 s, before the one on "
       "line 1 at 1.500 s"},
  };
  for (const Case& c : cases) {
    const std::string message = ErrorOf(c.text);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << "script: " << c.text << "\nmessage: " << message;
  }
}

TEST(ScenarioParser, EventsAtTheSameTimeKeepTheirOrder) {
  // All three are due at 1.0 s, the middle one as 60 frames of 1/60 s. Only an event due strictly
  // earlier than the one before it is refused, so equal times pass and the order in the file
  // decides: the key goes down before it comes up.
  const Scenario s =
      ParseScenario("at 1 keydown a\nframe 60 keyup a\nat 1 quit\n", "s.txt", kFrame);
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].type, EventType::KeyDown);
  EXPECT_EQ(s.events[1].type, EventType::KeyUp);
  EXPECT_EQ(s.events[2].type, EventType::Quit);
}

TEST(ScenarioParser, AFileThatCannotBeReadIsNamed) {
  try {
    // The folder is a string literal from the build, joined to the file name at compile time.
    runner::LoadScenario(ARVIEWER_BINARY_DIR "/no-such-scenario.txt", kFrame);
    FAIL() << "no error";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(std::string(e.what()),
              ARVIEWER_BINARY_DIR "/no-such-scenario.txt: no scenario file here");
    EXPECT_EQ(e.line(), 0);
  }
  // A folder exists but holds no script text, so it must be refused too and not read as an empty
  // scenario.
  EXPECT_THROW(runner::LoadScenario(ARVIEWER_BINARY_DIR, kFrame), ScenarioError);
}

TEST(KeyNames, ReadNamesLettersDigitsAndCodes) {
  EXPECT_EQ(runner::ParseKeyName("Escape"), 27);
  EXPECT_EQ(runner::ParseKeyName("esc"), 27);
  EXPECT_EQ(runner::ParseKeyName("menu"), 319);
  EXPECT_EQ(runner::ParseKeyName("return"), 13);
  EXPECT_EQ(runner::ParseKeyName("enter"), 13);
  // Letters give the code of the lower-case character, so "Z" and "z" are the same key.
  EXPECT_EQ(runner::ParseKeyName("Z"), 'z');
  // A single digit names the key with that digit, so "7" gives the character '7', which is 55, not
  // code 7. Two digits or more are a code, so "27" gives 27.
  EXPECT_EQ(runner::ParseKeyName("7"), '7');
  EXPECT_EQ(runner::ParseKeyName("27"), 27);
  EXPECT_FALSE(runner::ParseKeyName("").has_value());
  EXPECT_EQ(runner::ParseKeyName("0"), '0');
  // Numbers outside the accepted range give no value, as the empty name does. The upper limit lies
  // somewhere from 319, accepted above, to below 5000.
  EXPECT_FALSE(runner::ParseKeyName("-4").has_value());
  EXPECT_FALSE(runner::ParseKeyName("5000").has_value());
}
