// SPDX-FileCopyrightText: 2026 Zelmor Sokoban developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SokoSolver.h"

#include <algorithm>
#ifdef _WIN32
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <ctime>
#endif
#include <functional>
#include <queue>
#include <unordered_map>
#include <unordered_set>

namespace levelkit {

bool TPuzzle::Parse(const std::vector<std::string>& Rows, std::string* Error)
{
    auto Fail = [&](const std::string& Why) {
        if (Error) {
            *Error = Why;
        }
        return false;
    };
    if (Rows.size() != static_cast<std::size_t>(LevelRowCount)) {
        return Fail("a level has 20 rows");
    }
    wall.fill(false);
    goal.fill(false);
    boxes.clear();
    player = -1;
    int Players = 0;
    for (int y = 0; y < LevelRowCount; ++y) {
        if (Rows[y].size() != static_cast<std::size_t>(LevelColumns)) {
            return Fail("row " + std::to_string(y) + " is not 25 characters long");
        }
        for (int x = 0; x < LevelColumns; ++x) {
            const int c = y * LevelColumns + x;
            switch (Rows[y][x]) {
            case '#':
                wall[c] = true;
                break;
            case ' ':
                break;
            case '.':
                goal[c] = true;
                break;
            case '$':
                boxes.push_back(c);
                break;
            case '*':
                goal[c] = true;
                boxes.push_back(c);
                break;
            case '@':
                player = c;
                ++Players;
                break;
            case '+':
                goal[c] = true;
                player = c;
                ++Players;
                break;
            default:
                return Fail("unknown character in row " + std::to_string(y));
            }
        }
    }
    if (Players != 1) {
        return Fail("a level has exactly one player");
    }
    return true;
}

std::vector<std::string> TPuzzle::Rows() const
{
    std::vector<std::string> Rows(LevelRowCount, std::string(LevelColumns, ' '));
    for (int c = 0; c < LevelCellCount; ++c) {
        char ch = wall[c] ? '#' : goal[c] ? '.' : ' ';
        if (IsBox(c)) {
            ch = goal[c] ? '*' : '$';
        } else if (c == player) {
            ch = goal[c] ? '+' : '@';
        }
        Rows[c / LevelColumns][c % LevelColumns] = ch;
    }
    return Rows;
}

bool TPuzzle::IsBox(int c) const
{
    return std::binary_search(boxes.begin(), boxes.end(), c);
}

namespace {

bool Inside(int c)
{
    return c >= 0 && c < LevelCellCount;
}

int Step(int c, int Dir)
{
    const int x = c % LevelColumns;
    if ((Dir == 3 && x == LevelColumns - 1) || (Dir == 4 && x == 0)) {
        return -1;
    }
    const int n = c + kDelta[Dir];
    return Inside(n) ? n : -1;
}

// A shortest walk of the player from `From` to `to` over free cells, as step letters; false if none.
bool Walk(const TPuzzle& p, const std::array<bool, LevelCellCount>& Box, int From, int to, std::string& Out)
{
    if (From == to) {
        return true;
    }
    std::array<int, LevelCellCount> Came;
    Came.fill(-1);
    std::vector<int> Queue{From};
    Came[From] = From;
    for (std::size_t i = 0; i < Queue.size(); ++i) {
        const int c = Queue[i];
        for (int d = 1; d <= 4; ++d) {
            const int n = Step(c, d);
            if (n < 0 || p.wall[n] || Box[n] || Came[n] >= 0) {
                continue;
            }
            Came[n] = c;
            if (n == to) {
                std::string Path;
                for (int k = to; k != From; k = Came[k]) {
                    const int Prev = Came[k];
                    for (int dd = 1; dd <= 4; ++dd) {
                        if (Step(Prev, dd) == k) {
                            Path.push_back(MoveLetter(static_cast<TDirection>(dd), false));
                        }
                    }
                }
                Out.append(Path.rbegin(), Path.rend());
                return true;
            }
            Queue.push_back(n);
        }
    }
    return false;
}

} // namespace

std::string PushesToLurd(const TPuzzle& Start, const std::vector<TPush>& Pushes)
{
    std::array<bool, LevelCellCount> Box{};
    for (int b : Start.boxes) {
        Box[b] = true;
    }
    int Player = Start.player;
    std::string Out;
    for (const TPush& Push : Pushes) {
        const int Stand = Step(Push.box, Opposite(Push.dir));
        const int Target = Step(Push.box, Push.dir);
        if (!Box[Push.box] || Stand < 0 || Target < 0 || Start.wall[Target] || Box[Target]) {
            return {};
        }
        if (!Walk(Start, Box, Player, Stand, Out)) {
            return {};
        }
        Out.push_back(MoveLetter(static_cast<TDirection>(Push.dir), true));
        Box[Push.box] = false;
        Box[Target] = true;
        Player = Push.box;
    }
    return Out;
}

bool CheckLurd(const TPuzzle& Start, const std::string& Lurd)
{
    std::array<bool, LevelCellCount> box{};
    for (int b : Start.boxes) {
        box[b] = true;
    }
    auto Solved = [&] {
        for (int c = 0; c < LevelCellCount; ++c) {
            if (box[c] && !Start.goal[c]) {
                return false;
            }
        }
        return true;
    };
    int Player = Start.player;
    for (std::size_t i = 0; i < Lurd.size(); ++i) {
        const char ch = Lurd[i];
        const int Dir = DirectionOfLetter(ch);
        if (Dir == 0) {
            return false;
        }
        const bool IsPush = IsPushLetter(ch);
        const int Target = Step(Player, Dir);
        if (Target < 0 || Start.wall[Target]) {
            return false;
        }
        if (box[Target]) {
            const int Beyond = Step(Target, Dir);
            if (!IsPush || Beyond < 0 || Start.wall[Beyond] || box[Beyond]) {
                return false;
            }
            box[Target] = false;
            box[Beyond] = true;
            if (Solved()) {
                return i + 1 == Lurd.size();
            }
        } else if (IsPush) {
            return false;
        }
        Player = Target;
    }
    return false;
}

TSolutionStats MeasureLurd(const TPuzzle& Start, const std::string& Lurd)
{
    TSolutionStats Stats;
    std::array<bool, LevelCellCount> Box{};
    for (int b : Start.boxes) {
        Box[b] = true;
    }
    int Player = Start.player;
    for (char ch : Lurd) {
        const int Dir = DirectionOfLetter(ch);
        const int Target = Step(Player, Dir);
        if (Dir == 0 || Target < 0) {
            break;
        }
        if (Box[Target]) {
            // A box at the frame's edge has no cell beyond: the count stops there, as at a wall.
            const int Beyond = Step(Target, Dir);
            if (Beyond < 0) {
                break;
            }
            ++Stats.pushes;
            Box[Target] = false;
            Box[Beyond] = true;
        }
        ++Stats.moves;
        Player = Target;
    }
    return Stats;
}

namespace {

constexpr int kInf = 1 << 20;

std::uint64_t SplitMix(std::uint64_t& State)
{
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The level reduced to the cells the player's region covers, numbered compactly, with the facts every
// search needs: neighbours, goals, cells a box can never leave alive, and push distances to each goal.
class TBoard
{
public:
    explicit TBoard(const TPuzzle& p)
    {
        FIndex.fill(-1);
        std::vector<int> Queue{p.player};
        FIndex[p.player] = 0;
        for (std::size_t i = 0; i < Queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = Step(Queue[i], d);
                if (n >= 0 && !p.wall[n] && FIndex[n] < 0) {
                    FIndex[n] = static_cast<int>(Queue.size());
                    Queue.push_back(n);
                }
            }
        }
        // Number the region in cell order so that "smallest reachable cell" is a plain comparison.
        std::sort(Queue.begin(), Queue.end());
        FCellOf = Queue;
        Size = static_cast<int>(Queue.size());
        for (int i = 0; i < Size; ++i) {
            FIndex[Queue[i]] = i;
        }
        Next.assign(static_cast<std::size_t>(Size) * 4, -1);
        IsGoal.assign(Size, 0);
        for (int i = 0; i < Size; ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = Step(FCellOf[i], d);
                Next[i * 4 + d - 1] = (n >= 0 && !p.wall[n]) ? FIndex[n] : -1;
            }
            if (p.goal[FCellOf[i]]) {
                IsGoal[i] = 1;
                Goals.push_back(i);
            }
        }
        for (int b : p.boxes) {
            if (FIndex[b] >= 0) {
                Boxes.push_back(static_cast<std::uint16_t>(FIndex[b]));
            }
        }
        std::sort(Boxes.begin(), Boxes.end());
        Player = FIndex[p.player];
        GoalIndex.assign(Size, -1);
        for (std::size_t g = 0; g < Goals.size(); ++g) {
            GoalIndex[Goals[g]] = static_cast<int>(g);
        }
        PullDistances(0, Dist);
        Dead.assign(Size, 1);
        for (int c = 0; c < Size; ++c) {
            for (std::size_t g = 0; g < Goals.size() && Dead[c]; ++g) {
                Dead[c] = Dist[g * Size + c] < kInf ? 0 : 1;
            }
        }
        std::uint64_t Seed = 0x5EED0F2A11CE5ull;
        Zobrist.resize(Size);
        ZobristPlayer.resize(Size);
        for (int i = 0; i < Size; ++i) {
            Zobrist[i] = SplitMix(Seed);
            ZobristPlayer[i] = SplitMix(Seed);
        }
    }

    // Push distances of every cell to every goal ([goal * Size + cell]), for a box pushed alone through
    // the level, with the goals named in `Walled` (bit k for goal k) holding boxes that never move again.
    void PullDistances(std::uint64_t Walled, std::vector<int>& Distances) const
    {
        Distances.assign(Goals.size() * Size, kInf);
        auto Blocked = [&](int c) {
            return c < 0 || (GoalIndex[c] >= 0 && GoalIndex[c] < 64 && ((Walled >> GoalIndex[c]) & 1));
        };
        std::vector<int> q;
        for (std::size_t g = 0; g < Goals.size(); ++g) {
            if (Blocked(Goals[g])) {
                continue;
            }
            int* to = &Distances[g * Size];
            q.assign(1, Goals[g]);
            to[Goals[g]] = 0;
            for (std::size_t i = 0; i < q.size(); ++i) {
                const int c = q[i];
                for (int d = 1; d <= 4; ++d) {
                    // Pull the box from c one cell towards d: the player stands there and steps on.
                    const int n = N(c, d);
                    if (Blocked(n) || Blocked(N(n, d)) || to[n] != kInf) {
                        continue;
                    }
                    to[n] = to[c] + 1;
                    q.push_back(n);
                }
            }
        }
    }

    int N(int c, int d) const { return c < 0 ? -1 : Next[c * 4 + d - 1]; }
    int CellOf(int i) const { return FCellOf[i]; }
    int IndexOf(int Cell) const { return FIndex[Cell]; }

    int Size = 0;
    std::vector<int> Next;
    std::vector<std::uint8_t> IsGoal;
    std::vector<std::uint8_t> Dead;
    std::vector<int> Goals;
    std::vector<std::uint16_t> Boxes;
    int Player = 0;
    std::vector<int> Dist;      // [goal * Size + cell]
    std::vector<int> GoalIndex; // per cell: its place in Goals, or -1
    std::vector<std::uint64_t> Zobrist;
    std::vector<std::uint64_t> ZobristPlayer;

private:
    std::array<int, LevelCellCount> FIndex;
    std::vector<int> FCellOf;
};

// Cells reachable by the player from one cell, marked with a generation stamp; also the smallest of them.
class TReach
{
public:
    explicit TReach(int Size) : FStamp(Size, 0) {}
    int Fill(const TBoard& Board, const std::vector<std::uint8_t>& Occupied, int From)
    {
        ++FGen;
        FQueue.clear();
        FQueue.push_back(From);
        FStamp[From] = FGen;
        int Smallest = From;
        for (std::size_t i = 0; i < FQueue.size(); ++i) {
            const int c = FQueue[i];
            for (int d = 1; d <= 4; ++d) {
                const int n = Board.N(c, d);
                if (n >= 0 && !Occupied[n] && FStamp[n] != FGen) {
                    FStamp[n] = FGen;
                    FQueue.push_back(n);
                    Smallest = std::min(Smallest, n);
                }
            }
        }
        return Smallest;
    }
    bool Has(int c) const { return FStamp[c] == FGen; }

private:
    std::vector<std::uint32_t> FStamp;
    std::uint32_t FGen = 0;
    std::vector<int> FQueue;
};

// The player's area after a push, found from the area before it without a new flood when the push
// changes it only where it happened: the box's old cell joins the area (its other neighbours already
// belong to it), and the cell the box moves into was outside the area or leaves it in one piece, which
// the eight cells around that cell show. Returns the smallest cell of the new area, or -1 when a flood is
// needed. `Occupied` already holds the position after the push.
int AreaAfterPush(const TBoard& Board, const TReach& Before, int Smallest,
                  const std::vector<std::uint8_t>& Occupied, int From, int to)
{
    auto FreeCell = [&](int c) { return c >= 0 && !Occupied[c]; };
    for (int d = 1; d <= 4; ++d) {
        const int c = Board.N(From, d);
        if (c >= 0 && c != to && !Occupied[c] && !Before.Has(c)) {
            return -1;
        }
    }
    if (Before.Has(to)) {
        if (to == Smallest) {
            return -1;
        }
        // The ring around `to`, clockwise from above; its 4-neighbours sit at the even places.
        const int up = Board.N(to, 1);
        const int Down = Board.N(to, 2);
        const int Right = Board.N(to, 3);
        const int Left = Board.N(to, 4);
        auto Diagonal = [&](int a, int da, int b, int db) {
            return a >= 0 ? Board.N(a, da) : b >= 0 ? Board.N(b, db) : -1;
        };
        const int Ring[8] = {up,   Diagonal(up, 3, Right, 1),  Right, Diagonal(Right, 2, Down, 3),
                             Down, Diagonal(Down, 4, Left, 2), Left,  Diagonal(Left, 1, up, 4)};
        bool IsFree[8];
        int FirstGap = -1;
        for (int k = 0; k < 8; ++k) {
            IsFree[k] = FreeCell(Ring[k]);
            if (!IsFree[k] && FirstGap < 0) {
                FirstGap = k;
            }
        }
        if (FirstGap >= 0) {
            // Runs of free ring cells, walking round from a gap; every free 4-neighbour must lie in one run.
            int RunsWithNeighbour = 0;
            bool InRun = false;
            bool RunHasNeighbour = false;
            for (int Step = 1; Step <= 8; ++Step) {
                const int k = (FirstGap + Step) % 8;
                if (IsFree[k]) {
                    InRun = true;
                    RunHasNeighbour = RunHasNeighbour || k % 2 == 0;
                } else if (InRun) {
                    RunsWithNeighbour += RunHasNeighbour ? 1 : 0;
                    InRun = false;
                    RunHasNeighbour = false;
                }
            }
            if (RunsWithNeighbour > 1) {
                return -1;
            }
        }
    }
    return std::min(Smallest, From);
}

// PI-corral pruning. A corral is a piece of free floor the player cannot reach; its barrier is the boxes
// next to it. Until some barrier box is pushed, the corral and its barrier stay as they are, whatever
// else moves. When no barrier box could ever be pushed anywhere but into the corral before that (other
// boxes moving out of the way included), every push into the corral is one the player can make now, and
// the corral still has work in it (a goal without a box, or a box off its goal next to it), then some
// solution starts with one of those pushes: the pushes a solution makes before its first push into the
// corral move other boxes only, and can as well come after it. The search then tries only those pushes,
// for the corral that has the fewest.
class TCorrals
{
public:
    explicit TCorrals(int Size) : FLabel(Size, -1), FBarrier(Size, 0) {}

    // Replaces `Moves` (box index, direction) by the pushes into the best PI-corral, if there is one.
    void Restrict(const TBoard& Board, const std::vector<std::uint8_t>& Occupied, const TReach& Reach,
                  const std::uint16_t* Boxes, int n, std::vector<std::pair<int, int>>& Moves)
    {
        std::fill(FLabel.begin(), FLabel.end(), -1);
        FWork.clear();
        int Corrals = 0;
        for (int c = 0; c < Board.Size; ++c) {
            if (Occupied[c] || Reach.Has(c) || FLabel[c] >= 0) {
                continue;
            }
            FWork.push_back(0);
            FLabel[c] = Corrals;
            FQueue.assign(1, c);
            for (std::size_t i = 0; i < FQueue.size(); ++i) {
                const int q = FQueue[i];
                if (Board.IsGoal[q]) {
                    FWork[Corrals] = 1; // a goal without a box
                }
                for (int d = 1; d <= 4; ++d) {
                    const int m = Board.N(q, d);
                    if (m < 0) {
                        continue;
                    }
                    if (Occupied[m]) {
                        FWork[Corrals] |= Board.IsGoal[m] ? 0 : 1;
                    } else if (FLabel[m] < 0) {
                        FLabel[m] = Corrals;
                        FQueue.push_back(m);
                    }
                }
            }
            ++Corrals;
        }
        int Best = -1;
        std::size_t BestCount = 0;
        for (int k = 0; k < Corrals; ++k) {
            if (!FWork[k]) {
                continue;
            }
            // The barrier: boxes next to the corral.
            FMembers.clear();
            for (int i = 0; i < n; ++i) {
                for (int d = 1; d <= 4; ++d) {
                    const int m = Board.N(Boxes[i], d);
                    if (m >= 0 && FLabel[m] == k) {
                        FMembers.push_back(i);
                        FBarrier[Boxes[i]] = 1;
                        break;
                    }
                }
            }
            FPushes.clear();
            bool pi = true;
            for (int i : FMembers) {
                const int b = Boxes[i];
                for (int d = 1; d <= 4 && pi; ++d) {
                    const int Target = Board.N(b, d);
                    const int Stand = Board.N(b, Opposite(d));
                    // Pushes that stay impossible until a barrier box moves: into a wall or a barrier box,
                    // or from a wall, a barrier box or the corral itself.
                    if (Target < 0 || FBarrier[Target] || Stand < 0 || FBarrier[Stand] ||
                        FLabel[Stand] == k) {
                        continue;
                    }
                    if (FLabel[Target] != k || !Reach.Has(Stand)) {
                        pi = false; // the box could go elsewhere, or into the corral only later
                    } else if (!Board.Dead[Target]) {
                        FPushes.push_back({i, d});
                    }
                }
            }
            for (int i : FMembers) {
                FBarrier[Boxes[i]] = 0;
            }
            if (pi && !FPushes.empty() && (Best < 0 || FPushes.size() < BestCount)) {
                Best = k;
                BestCount = FPushes.size();
                FBest = FPushes;
            }
        }
        if (Best >= 0 && BestCount < Moves.size()) {
            Moves = FBest;
        }
    }

private:
    std::vector<int> FLabel;
    std::vector<std::uint8_t> FBarrier;
    std::vector<std::uint8_t> FWork;
    std::vector<int> FQueue;
    std::vector<int> FMembers;
    std::vector<std::pair<int, int>> FPushes, FBest;
};

// Freeze test: a box that can move along neither axis, counting walls, dead cells on both sides, and
// boxes that are themselves frozen. Sets `stuckOffGoal` when a frozen box in the group is off its goal.
class TFreeze
{
public:
    TFreeze(const TBoard& Board, const std::vector<std::uint8_t>& Occupied)
        : FBoard(Board), FOccupied(Occupied), FAsWall(Board.Size, 0)
    {}

    bool Deadlocked(int c)
    {
        FStuckOffGoal = false;
        return Frozen(c) && FStuckOffGoal;
    }

    // Whether the box on c can never move again.
    bool IsFrozen(int c) { return Frozen(c); }

private:
    bool Frozen(int c)
    {
        FAsWall[c] = 1;
        const bool Frozen = Blocked(c, 1, 2) && Blocked(c, 3, 4);
        FAsWall[c] = 0;
        if (Frozen && !FBoard.IsGoal[c]) {
            FStuckOffGoal = true;
        }
        return Frozen;
    }
    bool Blocked(int c, int d1, int d2)
    {
        const int a = FBoard.N(c, d1);
        const int b = FBoard.N(c, d2);
        if (a < 0 || b < 0 || FAsWall[a] || FAsWall[b]) {
            return true;
        }
        if (FBoard.Dead[a] && FBoard.Dead[b]) {
            return true;
        }
        return (FOccupied[a] && Frozen(a)) || (FOccupied[b] && Frozen(b));
    }

    const TBoard& FBoard;
    const std::vector<std::uint8_t>& FOccupied;
    std::vector<std::uint8_t> FAsWall;
    bool FStuckOffGoal = false;
};

// Least total push distance over all ways of giving each box its own goal (Hungarian method). `Cost`
// solves one position and keeps its solution; `CostWithMove` then gives the bound of the position with one
// box moved by repairing that solution, one augmenting phase instead of n.
class TMatching
{
public:
    // `dist` and `Frozen` are the push distances and the goals whose boxes never move again, as
    // TBoard::PullDistances gives them.
    int Cost(const TBoard& Board, const std::uint16_t* Boxes, int n, const int* Dist, std::uint64_t Frozen)
    {
        FN = n;
        FDist = Dist;
        FFrozen = Frozen;
        FCost.resize(static_cast<std::size_t>(n) * n);
        for (int i = 0; i < n; ++i) {
            if (!FillRow(Board, Boxes[i], &FCost[static_cast<std::size_t>(i) * n])) {
                FValid = false;
                return kInf;
            }
        }
        FU.assign(n + 1, 0);
        FV.assign(n + 1, 0);
        FP.assign(n + 1, 0);
        FWay.assign(n + 1, 0);
        FMinV.resize(n + 1);
        FUsed.resize(n + 1);
        for (int i = 1; i <= n; ++i) {
            Augment(i, FCost.data(), nullptr, FU, FV, FP);
        }
        FValid = true;
        return Total(FCost.data(), -1, nullptr, FP);
    }

    // The bound after box `Row` (its index in the last `Cost` call) moves to `Cell`.
    int CostWithMove(const TBoard& Board, int Row, int Cell)
    {
        const int n = FN;
        FRow.resize(n);
        if (!FValid || !FillRow(Board, Cell, FRow.data())) {
            return kInf;
        }
        FU2 = FU;
        FV2 = FV;
        FP2 = FP;
        for (int j = 1; j <= n; ++j) {
            if (FP2[j] == Row + 1) {
                FP2[j] = 0;
            }
        }
        Augment(Row + 1, FCost.data(), FRow.data(), FU2, FV2, FP2);
        return Total(FCost.data(), Row + 1, FRow.data(), FP2);
    }

private:
    bool FillRow(const TBoard& Board, int Cell, int* Out) const
    {
        const int Own = Board.GoalIndex[Cell];
        if (Own >= 0 && Own < 64 && ((FFrozen >> Own) & 1)) {
            // A box that never moves again keeps its goal.
            for (int j = 0; j < FN; ++j) {
                Out[j] = j == Own ? 0 : kInf;
            }
            return true;
        }
        int Best = kInf;
        for (int j = 0; j < FN; ++j) {
            const int d = j < 64 && ((FFrozen >> j) & 1)
                              ? kInf
                              : FDist[static_cast<std::size_t>(j) * Board.Size + Cell];
            Out[j] = d;
            Best = std::min(Best, d);
        }
        return Best < kInf;
    }

    // Cost of row i (1-based) and column j (1-based); row `Swapped` reads `Row` instead of the matrix.
    int At(const int* Cost, int Swapped, const int* Row, int i, int j) const
    {
        return i == Swapped ? Row[j - 1] : Cost[static_cast<std::size_t>(i - 1) * FN + j - 1];
    }

    // One phase of the Hungarian method: gives row i a column along a shortest augmenting path, keeping
    // every reduced cost non-negative and the matched ones zero.
    void Augment(int i, const int* Cost, const int* Row, std::vector<int>& u, std::vector<int>& v,
                 std::vector<int>& p)
    {
        const int n = FN;
        const int Swapped = Row ? i : -1;
        p[0] = i;
        int j0 = 0;
        std::fill(FMinV.begin(), FMinV.end(), INT32_MAX);
        std::fill(FUsed.begin(), FUsed.end(), 0);
        do {
            FUsed[j0] = 1;
            const int i0 = p[j0];
            int Delta = INT32_MAX;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (FUsed[j]) {
                    continue;
                }
                const int Cur = At(Cost, Swapped, Row, i0, j) - u[i0] - v[j];
                if (Cur < FMinV[j]) {
                    FMinV[j] = Cur;
                    FWay[j] = j0;
                }
                if (FMinV[j] < Delta) {
                    Delta = FMinV[j];
                    j1 = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (FUsed[j]) {
                    u[p[j]] += Delta;
                    v[j] -= Delta;
                } else {
                    FMinV[j] -= Delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        do {
            const int j1 = FWay[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0 != 0);
    }

    int Total(const int* Cost, int Swapped, const int* Row, const std::vector<int>& p) const
    {
        int Total = 0;
        for (int j = 1; j <= FN; ++j) {
            Total += At(Cost, Swapped, Row, p[j], j);
        }
        return Total >= kInf ? kInf : Total;
    }

    int FN = 0;
    bool FValid = false;
    const int* FDist = nullptr;
    std::uint64_t FFrozen = 0;
    std::vector<int> FCost, FRow, FU, FV, FP, FU2, FV2, FP2, FWay, FMinV;
    std::vector<std::uint8_t> FUsed;
};

struct TNode
{
    std::uint64_t frozen; // goals whose boxes can never move again (bit k for goal k)
    std::int32_t parent;
    std::uint16_t g;
    std::uint16_t h;
    std::uint16_t player; // smallest reachable cell
    std::uint16_t pushFrom;
    std::uint8_t pushDir;
    std::uint8_t closed;
};

struct TOpen
{
    std::uint32_t f;
    std::uint32_t h;
    std::int32_t node;
    bool operator<(const TOpen& o) const
    {
        if (f != o.f) {
            return f > o.f;
        }
        if (h != o.h) {
            return h > o.h;
        }
        return node < o.node;
    }
};

} // namespace

TSolveResult Solve(const TPuzzle& puzzle, const TSolveLimits& limits)
{
    TSolveResult result;
    const TBoard Board(puzzle);
    const int n = static_cast<int>(Board.Boxes.size());
    if (n == 0 || n != static_cast<int>(Board.Goals.size())) {
        result.status = TSolveResult::TStatus::Unsolvable;
        return result;
    }
    const double Started = limits.maxSeconds > 0 ? ThreadSeconds() : 0;
    std::vector<TNode> nodes;
    std::vector<std::uint16_t> Pool;
    std::vector<std::uint64_t> hashes;
    std::vector<std::int32_t> table(1 << 16, -1);
    std::size_t mask = table.size() - 1;
    std::priority_queue<TOpen> Open;
    TMatching Matching;
    TReach Reach(Board.Size);
    TReach ChildReach(Board.Size);
    std::vector<std::uint8_t> occupied(Board.Size, 0);
    TFreeze freeze(Board, occupied);
    TCorrals Corrals(Board.Size);
    const int weight = std::max(1, limits.weight);
    // Push distances with the boxes that never move again as walls, one table per set of such boxes.
    const bool TrackFrozen = n <= 64;
    std::unordered_map<std::uint64_t, std::vector<int>> walledDist;
    auto DistFor = [&](std::uint64_t Frozen) -> const int* {
        if (Frozen == 0) {
            return Board.Dist.data();
        }
        auto [it, added] = walledDist.try_emplace(Frozen);
        if (added) {
            Board.PullDistances(Frozen, it->second);
        }
        return it->second.data();
    };
    // Boxes on goals that can never move again, among the boxes joined side by side to the box on
    // `From` (all of them when `From` is -1): only those can have been frozen by a push that ends there.
    // `Occupied` holds the position.
    std::vector<int> cluster;
    std::vector<std::uint8_t> inCluster(Board.Size, 0);
    auto FrozenAround = [&](int From, std::uint64_t Frozen, const std::uint16_t* Boxes) {
        cluster.clear();
        if (From < 0) {
            cluster.assign(Boxes, Boxes + n);
        } else {
            cluster.push_back(From);
            inCluster[From] = 1;
            for (std::size_t i = 0; i < cluster.size(); ++i) {
                for (int d = 1; d <= 4; ++d) {
                    const int c = Board.N(cluster[i], d);
                    if (c >= 0 && occupied[c] && !inCluster[c]) {
                        inCluster[c] = 1;
                        cluster.push_back(c);
                    }
                }
            }
            for (int c : cluster) {
                inCluster[c] = 0;
            }
        }
        for (int c : cluster) {
            const int k = Board.GoalIndex[c];
            if (k >= 0 && !((Frozen >> k) & 1) && freeze.IsFrozen(c)) {
                Frozen |= std::uint64_t{1} << k;
            }
        }
        return Frozen;
    };

    auto BoxesOf = [&](int Node) { return &Pool[static_cast<std::size_t>(Node) * n]; };
    // The plain bound: every box to its nearest goal whose box can still move.
    auto PlainCost = [&](const std::uint16_t* b, std::uint64_t Frozen) {
        const int* Dist = DistFor(Frozen);
        int Total = 0;
        for (int i = 0; i < n; ++i) {
            const int Own = Board.GoalIndex[b[i]];
            if (Own >= 0 && Own < 64 && ((Frozen >> Own) & 1)) {
                continue;
            }
            int Best = kInf;
            for (int j = 0; j < n; ++j) {
                if (!(j < 64 && ((Frozen >> j) & 1))) {
                    Best = std::min(Best, Dist[static_cast<std::size_t>(j) * Board.Size + b[i]]);
                }
            }
            if (Best >= kInf) {
                return kInf;
            }
            Total += Best;
        }
        return Total;
    };
    auto SolvedBoxes = [&](const std::uint16_t* b) {
        for (int i = 0; i < n; ++i) {
            if (!Board.IsGoal[b[i]]) {
                return false;
            }
        }
        return true;
    };
    auto Rehash = [&] {
        std::vector<std::int32_t> Bigger(table.size() * 2, -1);
        const std::size_t m = Bigger.size() - 1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            std::size_t Slot = hashes[i] & m;
            while (Bigger[Slot] >= 0) {
                Slot = (Slot + 1) & m;
            }
            Bigger[Slot] = static_cast<std::int32_t>(i);
        }
        table.swap(Bigger);
        mask = m;
    };
    auto Finish = [&](int Node) {
        std::vector<TPush> Pushes;
        for (int k = Node; nodes[k].parent >= 0; k = nodes[k].parent) {
            Pushes.push_back({Board.CellOf(nodes[k].pushFrom), nodes[k].pushDir});
        }
        std::reverse(Pushes.begin(), Pushes.end());
        result.pushes = Pushes;
        result.lurd = PushesToLurd(puzzle, Pushes);
        result.status = TSolveResult::TStatus::Solved;
        result.optimal = weight == 1 && !limits.corrals;
        result.nodes = static_cast<std::int64_t>(nodes.size());
    };

    // The start.
    {
        std::vector<std::uint16_t> Start = Board.Boxes;
        for (auto b : Start) {
            occupied[b] = 1;
        }
        if (SolvedBoxes(Start.data())) {
            result.status = TSolveResult::TStatus::Solved;
            result.optimal = true;
            return result;
        }
        const std::uint64_t Frozen = TrackFrozen ? FrozenAround(-1, 0, Start.data()) : 0;
        const int h = limits.plainBound ? PlainCost(Start.data(), Frozen)
                                        : Matching.Cost(Board, Start.data(), n, DistFor(Frozen), Frozen);
        if (h >= kInf) {
            result.status = TSolveResult::TStatus::Unsolvable;
            return result;
        }
        const int Norm = Reach.Fill(Board, occupied, Board.Player);
        std::uint64_t Hash = Board.ZobristPlayer[Norm];
        for (auto b : Start) {
            Hash ^= Board.Zobrist[b];
            occupied[b] = 0;
        }
        nodes.push_back(
            {Frozen, -1, 0, static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(Norm), 0, 0, 0});
        Pool.insert(Pool.end(), Start.begin(), Start.end());
        hashes.push_back(Hash);
        table[Hash & mask] = 0;
        Open.push({static_cast<std::uint32_t>(weight * h), static_cast<std::uint32_t>(h), 0});
    }

    std::vector<std::uint16_t> Child(n);
    std::vector<std::uint16_t> Next(n);
    std::vector<std::pair<int, int>> Moves;
    std::int64_t Expansions = 0;
    bool CappedOut = false;
    while (!Open.empty()) {
        const TOpen Top = Open.top();
        Open.pop();
        TNode& Node = nodes[Top.node];
        if (Node.closed || Top.f != static_cast<std::uint32_t>(Node.g + weight * Node.h)) {
            continue;
        }
        Node.closed = 1;
        if (static_cast<std::int64_t>(nodes.size()) >= limits.maxNodes) {
            CappedOut = true;
            break;
        }
        if (limits.maxSeconds > 0 && (++Expansions & 255) == 0) {
            if (ThreadSeconds() - Started > limits.maxSeconds) {
                CappedOut = true;
                break;
            }
        }
        const int NodeIndex = Top.node;
        const int g = Node.g;
        const std::uint16_t* Cur = BoxesOf(NodeIndex);
        std::copy(Cur, Cur + n, Child.begin());
        for (int i = 0; i < n; ++i) {
            occupied[Child[i]] = 1;
        }
        const int Smallest = Reach.Fill(Board, occupied, nodes[NodeIndex].player);
        Moves.clear();
        bool Matched = false; // the matching of this node's boxes, solved once a child needs a bound
        for (int i = 0; i < n; ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int b = Child[i];
                const int Stand = Board.N(b, Opposite(d));
                const int Target = Board.N(b, d);
                if (Stand < 0 || Target < 0 || !Reach.Has(Stand) || occupied[Target] || Board.Dead[Target]) {
                    continue;
                }
                Moves.push_back({i, d});
            }
        }
        if (limits.corrals) {
            Corrals.Restrict(Board, occupied, Reach, Child.data(), n, Moves);
        }
        const std::uint64_t BoxHash = hashes[NodeIndex] ^ Board.ZobristPlayer[nodes[NodeIndex].player];
        for (auto [i, d] : Moves) {
            const int b = BoxesOf(NodeIndex)[i];
            const int Target = Board.N(b, d);
            occupied[b] = 0;
            occupied[Target] = 1;
            bool Keep = !freeze.Deadlocked(Target);
            int h = kInf;
            std::uint64_t ChildFrozen = 0;
            int Norm = 0;
            std::uint64_t Hash = 0;
            std::size_t Slot = 0;
            int Found = -1;
            if (Keep) {
                Next.assign(BoxesOf(NodeIndex), BoxesOf(NodeIndex) + n);
                Next[i] = static_cast<std::uint16_t>(Target);
                std::sort(Next.begin(), Next.end());
                Norm = AreaAfterPush(Board, Reach, Smallest, occupied, b, Target);
                if (Norm < 0) {
                    Norm = ChildReach.Fill(Board, occupied, b);
                }
                Hash = BoxHash ^ Board.Zobrist[b] ^ Board.Zobrist[Target] ^ Board.ZobristPlayer[Norm];
                Slot = Hash & mask;
                while (table[Slot] >= 0) {
                    const int k = table[Slot];
                    if (hashes[k] == Hash && nodes[k].player == Norm &&
                        std::equal(Next.begin(), Next.end(), BoxesOf(k))) {
                        Found = k;
                        break;
                    }
                    Slot = (Slot + 1) & mask;
                }
                // The bound depends on the boxes alone, so a state seen before needs no new one.
                if (Found < 0) {
                    const std::uint64_t ParentFrozen = nodes[NodeIndex].frozen;
                    ChildFrozen = TrackFrozen ? FrozenAround(Target, ParentFrozen, nullptr) : 0;
                    if (limits.plainBound) {
                        h = PlainCost(Next.data(), ChildFrozen);
                    } else if (ChildFrozen != ParentFrozen) {
                        h = Matching.Cost(Board, Next.data(), n, DistFor(ChildFrozen), ChildFrozen);
                        Matched = false;
                    } else {
                        if (!Matched) {
                            Matching.Cost(Board, Child.data(), n, DistFor(ParentFrozen), ParentFrozen);
                            Matched = true;
                        }
                        h = Matching.CostWithMove(Board, i, Target);
                    }
                    Keep = h < kInf;
                }
            }
            if (Keep) {
                const int ng = g + 1;
                if (Found >= 0) {
                    TNode& Old = nodes[Found];
                    if (!Old.closed && ng < Old.g) {
                        Old.g = static_cast<std::uint16_t>(ng);
                        Old.parent = NodeIndex;
                        Old.pushFrom = static_cast<std::uint16_t>(b);
                        Old.pushDir = static_cast<std::uint8_t>(d);
                        Open.push({static_cast<std::uint32_t>(ng + weight * Old.h), Old.h,
                                   static_cast<std::int32_t>(Found)});
                    }
                } else {
                    const int id = static_cast<int>(nodes.size());
                    nodes.push_back({ChildFrozen, NodeIndex, static_cast<std::uint16_t>(ng),
                                     static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(Norm),
                                     static_cast<std::uint16_t>(b), static_cast<std::uint8_t>(d), 0});
                    Pool.insert(Pool.end(), Next.begin(), Next.end());
                    hashes.push_back(Hash);
                    table[Slot] = id;
                    if (nodes.size() * 2 > table.size()) {
                        Rehash();
                    }
                    if (h == 0 && SolvedBoxes(Next.data())) {
                        Finish(id);
                        return result;
                    }
                    Open.push(
                        {static_cast<std::uint32_t>(ng + weight * h), static_cast<std::uint32_t>(h), id});
                }
            }
            occupied[Target] = 0;
            occupied[b] = 1;
        }
        for (int i = 0; i < n; ++i) {
            occupied[Child[i]] = 0;
        }
    }
    result.nodes = static_cast<std::int64_t>(nodes.size());
    result.status = CappedOut ? TSolveResult::TStatus::GaveUp : TSolveResult::TStatus::Unsolvable;
    return result;
}

double ThreadSeconds()
{
#ifdef _WIN32
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user)) {
        return 0;
    }
    auto seconds = [](const FILETIME& t) {
        return ((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 1e-7;
    };
    return seconds(kernel) + seconds(user);
#else
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
#endif
}

namespace {

// The room without boxes, its player where it stands or, when it has none, on the first floor cell.
TPuzzle WithPlayerInside(const TPuzzle& Room)
{
    TPuzzle p = Room;
    p.boxes.clear();
    if (p.player < 0 || p.player >= LevelCellCount || p.wall[p.player]) {
        p.player = static_cast<int>(std::find(p.wall.begin(), p.wall.end(), false) - p.wall.begin());
    }
    return p;
}

} // namespace

struct TPushBound::TData
{
    explicit TData(const TPuzzle& r) : room(WithPlayerInside(r)), board(room) {}
    TPuzzle room;
    TBoard board;
    TMatching matching;
    std::vector<std::uint16_t> at;
};

TPushBound::TPushBound(const TPuzzle& Room) : FData(std::make_unique<TData>(Room)) {}

TPushBound::~TPushBound() = default;

int TPushBound::Pushes(const std::vector<int>& Boxes)
{
    const int n = static_cast<int>(Boxes.size());
    if (n != static_cast<int>(FData->board.Goals.size())) {
        return -1;
    }
    FData->at.resize(n);
    for (int i = 0; i < n; ++i) {
        const int Index = FData->board.IndexOf(Boxes[i]);
        if (Index < 0) {
            return -1;
        }
        FData->at[i] = static_cast<std::uint16_t>(Index);
    }
    const int Cost = FData->matching.Cost(FData->board, FData->at.data(), n, FData->board.Dist.data(), 0);
    return Cost >= kInf ? -1 : Cost;
}

} // namespace levelkit
