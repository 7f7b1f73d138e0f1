// A boss file from the input, read into the first boss's record over the built-in values.
#include "fuzz_support.h"

#include "data/boss_file.h"

// Each input is written to one fixed file and read into boss 0 over fresh defaults. The result
// must then hold only in-range values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    static const std::string path = FuzzFile("boss_p1.txt");
    if (!WriteBytes(path, data, size)) return 0;
    SetBossDefaults();
    // A copy of boss 1 taken before the read shows whether reading boss 0 wrote past its own
    // record.
    const BossInfo neighbour = Bosses[1];
    FUZZ_CHECK(ReadBossFile(path.c_str(), 0) == 0, "ReadBossFile of a file that is there");
    const BossInfo& b = Bosses[0];
    CheckRange(b.InitialHP, 1, 100, "InitialHP");
    CheckRange(b.PhaseCount, 1, BossPhaseRecords, "PhaseCount");
    // Every phase record is checked, including those past PhaseCount.
    for (const BossPhase& p : b.Phases) {
        CheckRange(p.PhaseHP, 0, 100, "PhaseHP");
        CheckRange(p.AttackMode, 0, 11, "AttackMode");
        CheckRange(p.MoveMode, 0, 11, "MoveMode");
    }
    // Only InitialHP and phase 8's PhaseHP are compared, the two ends of boss 1's record.
    FUZZ_CHECK(Bosses[1].InitialHP == neighbour.InitialHP &&
                   Bosses[1].Phases[8].PhaseHP == neighbour.Phases[8].PhaseHP,
               "the other bosses");
    return 0;
}
