// The record that the gamehosts of one game folder share: its text and the list of done replays.
#include <gtest/gtest.h>

#include <runner/FolderState.h>

namespace {

using runner::FolderState;

TEST(FolderState, ItsTextReadsBackAsItWas) {
    FolderState state;
    state.last_game = 12;
    state.last_seed = 4611686018427387904ULL;
    state.last_replay = 3;
    // Each claim pairs a process number with a replay name, and their order is kept, so index 1
    // holds the claim of process 7.
    state.replay_claims = {{4242, "replays/a b.rep"}, {7, "replays/line\nbreak\\tab\t.rep"}};
    const std::string text = runner::format_folder_state(state);
    EXPECT_EQ(text, "gamehost-series 1\nlast_game 12\nlast_seed 4611686018427387904\nlast_replay 3\n"
                    "replay_claim 4242 replays/a b.rep\nreplay_claim 7 replays/line\\nbreak\\\\tab\\t.rep\n");
    const FolderState back = runner::parse_folder_state(text, "series.state");
    EXPECT_EQ(back.last_game, 12);
    EXPECT_EQ(back.last_seed, state.last_seed);
    EXPECT_EQ(back.last_replay, 3);
    ASSERT_EQ(back.replay_claims.size(), 2u);
    EXPECT_EQ(back.replay_claims[1].process, 7);
    EXPECT_EQ(back.replay_claims[1].replay, "replays/line\nbreak\\tab\t.rep");

    // No game handed out yet: no seed.
    const FolderState fresh =
        runner::parse_folder_state("gamehost-series 1\nlast_game 0\nlast_replay 0\n", "s");
    // Without a last_seed line the seed is an empty optional.
    EXPECT_FALSE(fresh.last_seed);
}

// Each error starts with the file name, a colon and the line number: 0 for empty text, else the
// first offending line. The numbers it must reject include a negative, a trailing letter, one too
// large, and a zero process number.
TEST(FolderState, ARecordThatIsNotOneIsRefusedWithItsLine) {
    const std::string head = "gamehost-series 1\n";
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "series.state:0: expected the first line \"gamehost-series 1\""},
        {"gamehost-series 2\nlast_game 1\nlast_replay 0\n", "series.state:1: expected the first line"},
        {head + "last_game 1\n", "series.state:2: the file ends before its last_game and last_replay lines"},
        {head + "last_game -1\nlast_replay 0\n", "series.state:2: \"-1\" is not a whole number from 0 to"},
        {head + "last_game 1x\nlast_replay 0\n", "series.state:2: \"1x\" is not a whole number"},
        {head + "last_game 99999999999\nlast_replay 0\n", "series.state:2: \"99999999999\" is not"},
        {head + "last_game 1\nlast_game 2\nlast_replay 0\n", "series.state:3: a second line last_game"},
        {head + "last_game 1\nnext 2\nlast_replay 0\n", "series.state:3: unknown key \"next\""},
        {head + "last_game\n", "series.state:2: expected \"key value\""},
        {head + "last_game 1\nlast_replay 0\nreplay_claim 12\n", "series.state:4: a replay claim is"},
        {head + "last_game 1\nlast_replay 0\nreplay_claim 0 a.rep\n",
         "series.state:4: \"0\" is not a whole number"},
        {head + "last_game 1\nlast_replay 0\nreplay_claim 5 a\\x.rep\n",
         "series.state:4: the replay's name \"a\\x.rep\" is not a name this file holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            runner::parse_folder_state(c.text, "series.state");
            ADD_FAILURE() << "accepted";
        } catch (const runner::FolderStateError& e) {
            // rfind with position 0 only finds the expected text at the start, so this checks that
            // the message begins with it.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
    }
}

// done_replays keeps only names from whole lines of the given plug-in. A line with no tab, one
// with an unknown escape, and a last line cut off before its newline are all dropped.
TEST(DoneReplays, AreThoseOfThePluginOnWholeLines) {
    // The escaped newline inside the third name must come back as a real newline in the result.
    const std::string text = runner::done_replay_line("Skarnel", "replays/a.rep") +
                             runner::done_replay_line("Ombrafel", "replays/b.rep") +
                             runner::done_replay_line("Skarnel", "replays/new\nline.rep") + "no tab here\n" +
                             "Skarnel\treplays/bad\\q.rep\n" + "Skarnel\treplays/cut sh";
    EXPECT_EQ(runner::done_replays(text, "Skarnel"),
              (std::set<std::string>{"replays/a.rep", "replays/new\nline.rep"}));
    EXPECT_EQ(runner::done_replays(text, "Ombrafel"), (std::set<std::string>{"replays/b.rep"}));
    EXPECT_TRUE(runner::done_replays(text, "Other").empty());
}

// Escaping must remove every tab, carriage return and newline and must round-trip, including the
// empty name and one that already holds a backslash-n.
TEST(EscapedNames, ComeBackAsTheyWere) {
    for (const std::string name : {"", "plain.rep", "a\\b", "tab\there", "cr\rnl\n", "\\n"}) {
        EXPECT_EQ(runner::unescape_name(runner::escape_name(name)), name);
        EXPECT_EQ(runner::escape_name(name).find_first_of("\t\r\n"), std::string::npos);
    }
    // A trailing lone backslash or an unknown escape makes unescape_name give an empty optional.
    EXPECT_FALSE(runner::unescape_name("ends in \\"));
    EXPECT_FALSE(runner::unescape_name("\\x"));
}

} // namespace
