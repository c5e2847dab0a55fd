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

bool TPuzzle::Parse(const std::vector<std::string>& rows, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (rows.size() != static_cast<std::size_t>(LevelRowCount)) {
        return fail("a level has 20 rows");
    }
    wall.fill(false);
    goal.fill(false);
    boxes.clear();
    player = -1;
    int players = 0;
    for (int y = 0; y < LevelRowCount; ++y) {
        if (rows[y].size() != static_cast<std::size_t>(LevelColumns)) {
            return fail("row " + std::to_string(y) + " is not 25 characters long");
        }
        for (int x = 0; x < LevelColumns; ++x) {
            const int c = y * LevelColumns + x;
            switch (rows[y][x]) {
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
                ++players;
                break;
            case '+':
                goal[c] = true;
                player = c;
                ++players;
                break;
            default:
                return fail("unknown character in row " + std::to_string(y));
            }
        }
    }
    if (players != 1) {
        return fail("a level has exactly one player");
    }
    return true;
}

std::vector<std::string> TPuzzle::Rows() const
{
    std::vector<std::string> rows(LevelRowCount, std::string(LevelColumns, ' '));
    for (int c = 0; c < LevelCellCount; ++c) {
        char ch = wall[c] ? '#' : goal[c] ? '.' : ' ';
        if (IsBox(c)) {
            ch = goal[c] ? '*' : '$';
        } else if (c == player) {
            ch = goal[c] ? '+' : '@';
        }
        rows[c / LevelColumns][c % LevelColumns] = ch;
    }
    return rows;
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

int Step(int c, int dir)
{
    const int x = c % LevelColumns;
    if ((dir == 3 && x == LevelColumns - 1) || (dir == 4 && x == 0)) {
        return -1;
    }
    const int n = c + kDelta[dir];
    return Inside(n) ? n : -1;
}

// A shortest walk of the player from `from` to `to` over free cells, as step letters; false if none.
bool Walk(const TPuzzle& p, const std::array<bool, LevelCellCount>& box, int from, int to, std::string& out)
{
    if (from == to) {
        return true;
    }
    std::array<int, LevelCellCount> came;
    came.fill(-1);
    std::vector<int> queue{from};
    came[from] = from;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const int c = queue[i];
        for (int d = 1; d <= 4; ++d) {
            const int n = Step(c, d);
            if (n < 0 || p.wall[n] || box[n] || came[n] >= 0) {
                continue;
            }
            came[n] = c;
            if (n == to) {
                std::string path;
                for (int k = to; k != from; k = came[k]) {
                    const int prev = came[k];
                    for (int dd = 1; dd <= 4; ++dd) {
                        if (Step(prev, dd) == k) {
                            path.push_back(MoveLetter(static_cast<TDirection>(dd), false));
                        }
                    }
                }
                out.append(path.rbegin(), path.rend());
                return true;
            }
            queue.push_back(n);
        }
    }
    return false;
}

} // namespace

std::string PushesToLurd(const TPuzzle& start, const std::vector<TPush>& pushes)
{
    std::array<bool, LevelCellCount> box{};
    for (int b : start.boxes) {
        box[b] = true;
    }
    int player = start.player;
    std::string out;
    for (const TPush& push : pushes) {
        const int stand = Step(push.box, Opposite(push.dir));
        const int target = Step(push.box, push.dir);
        if (!box[push.box] || stand < 0 || target < 0 || start.wall[target] || box[target]) {
            return {};
        }
        if (!Walk(start, box, player, stand, out)) {
            return {};
        }
        out.push_back(MoveLetter(static_cast<TDirection>(push.dir), true));
        box[push.box] = false;
        box[target] = true;
        player = push.box;
    }
    return out;
}

bool CheckLurd(const TPuzzle& start, const std::string& lurd)
{
    std::array<bool, LevelCellCount> box{};
    for (int b : start.boxes) {
        box[b] = true;
    }
    auto solved = [&] {
        for (int c = 0; c < LevelCellCount; ++c) {
            if (box[c] && !start.goal[c]) {
                return false;
            }
        }
        return true;
    };
    int player = start.player;
    for (std::size_t i = 0; i < lurd.size(); ++i) {
        const char ch = lurd[i];
        const int dir = DirectionOfLetter(ch);
        if (dir == 0) {
            return false;
        }
        const bool isPush = IsPushLetter(ch);
        const int target = Step(player, dir);
        if (target < 0 || start.wall[target]) {
            return false;
        }
        if (box[target]) {
            const int beyond = Step(target, dir);
            if (!isPush || beyond < 0 || start.wall[beyond] || box[beyond]) {
                return false;
            }
            box[target] = false;
            box[beyond] = true;
            if (solved()) {
                return i + 1 == lurd.size();
            }
        } else if (isPush) {
            return false;
        }
        player = target;
    }
    return false;
}

TSolutionStats MeasureLurd(const TPuzzle& start, const std::string& lurd)
{
    TSolutionStats stats;
    std::array<bool, LevelCellCount> box{};
    for (int b : start.boxes) {
        box[b] = true;
    }
    int player = start.player;
    int lastBoxAt = -1;
    int lastDir = 0;
    for (char ch : lurd) {
        const int dir = DirectionOfLetter(ch);
        const int target = Step(player, dir);
        if (dir == 0 || target < 0) {
            break;
        }
        ++stats.moves;
        if (box[target]) {
            const int beyond = Step(target, dir);
            ++stats.pushes;
            if (target != lastBoxAt) {
                ++stats.boxChanges;
                ++stats.boxLines;
            } else if (dir != lastDir) {
                ++stats.boxLines;
            }
            box[target] = false;
            box[beyond] = true;
            lastBoxAt = beyond;
            lastDir = dir;
        }
        player = target;
    }
    // The first box pushed is not a change of box.
    stats.boxChanges = std::max(0, stats.boxChanges - 1);
    return stats;
}

namespace {

constexpr int kInf = 1 << 20;

std::uint64_t SplitMix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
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
        std::vector<int> queue{p.player};
        FIndex[p.player] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int n = Step(queue[i], d);
                if (n >= 0 && !p.wall[n] && FIndex[n] < 0) {
                    FIndex[n] = static_cast<int>(queue.size());
                    queue.push_back(n);
                }
            }
        }
        // Number the region in cell order so that "smallest reachable cell" is a plain comparison.
        std::sort(queue.begin(), queue.end());
        FCellOf = queue;
        Size = static_cast<int>(queue.size());
        for (int i = 0; i < Size; ++i) {
            FIndex[queue[i]] = i;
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
        std::uint64_t seed = 0x5EED0F2A11CE5ull;
        Zobrist.resize(Size);
        ZobristPlayer.resize(Size);
        for (int i = 0; i < Size; ++i) {
            Zobrist[i] = SplitMix(seed);
            ZobristPlayer[i] = SplitMix(seed);
        }
    }

    // Push distances of every cell to every goal ([goal * Size + cell]), for a box pushed alone through
    // the level, with the goals named in `walled` (bit k for goal k) holding boxes that never move again.
    void PullDistances(std::uint64_t walled, std::vector<int>& dist) const
    {
        dist.assign(Goals.size() * Size, kInf);
        auto blocked = [&](int c) {
            return c < 0 || (GoalIndex[c] >= 0 && GoalIndex[c] < 64 && ((walled >> GoalIndex[c]) & 1));
        };
        std::vector<int> q;
        for (std::size_t g = 0; g < Goals.size(); ++g) {
            if (blocked(Goals[g])) {
                continue;
            }
            int* to = &dist[g * Size];
            q.assign(1, Goals[g]);
            to[Goals[g]] = 0;
            for (std::size_t i = 0; i < q.size(); ++i) {
                const int c = q[i];
                for (int d = 1; d <= 4; ++d) {
                    // Pull the box from c one cell towards d: the player stands there and steps on.
                    const int n = N(c, d);
                    if (blocked(n) || blocked(N(n, d)) || to[n] != kInf) {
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
    int IndexOf(int cell) const { return FIndex[cell]; }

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
    explicit TReach(int size) : FStamp(size, 0) {}
    int Fill(const TBoard& board, const std::vector<std::uint8_t>& occupied, int from)
    {
        ++FGen;
        FQueue.clear();
        FQueue.push_back(from);
        FStamp[from] = FGen;
        int smallest = from;
        for (std::size_t i = 0; i < FQueue.size(); ++i) {
            const int c = FQueue[i];
            for (int d = 1; d <= 4; ++d) {
                const int n = board.N(c, d);
                if (n >= 0 && !occupied[n] && FStamp[n] != FGen) {
                    FStamp[n] = FGen;
                    FQueue.push_back(n);
                    smallest = std::min(smallest, n);
                }
            }
        }
        return smallest;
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
// needed. `occupied` already holds the position after the push.
int AreaAfterPush(const TBoard& board, const TReach& before, int smallest,
                  const std::vector<std::uint8_t>& occupied, int from, int to)
{
    auto freeCell = [&](int c) { return c >= 0 && !occupied[c]; };
    for (int d = 1; d <= 4; ++d) {
        const int c = board.N(from, d);
        if (c >= 0 && c != to && !occupied[c] && !before.Has(c)) {
            return -1;
        }
    }
    if (before.Has(to)) {
        if (to == smallest) {
            return -1;
        }
        // The ring around `to`, clockwise from above; its 4-neighbours sit at the even places.
        const int up = board.N(to, 1);
        const int down = board.N(to, 2);
        const int right = board.N(to, 3);
        const int left = board.N(to, 4);
        auto diagonal = [&](int a, int da, int b, int db) {
            return a >= 0 ? board.N(a, da) : b >= 0 ? board.N(b, db) : -1;
        };
        const int ring[8] = {up,   diagonal(up, 3, right, 1),  right, diagonal(right, 2, down, 3),
                             down, diagonal(down, 4, left, 2), left,  diagonal(left, 1, up, 4)};
        bool isFree[8];
        int firstGap = -1;
        for (int k = 0; k < 8; ++k) {
            isFree[k] = freeCell(ring[k]);
            if (!isFree[k] && firstGap < 0) {
                firstGap = k;
            }
        }
        if (firstGap >= 0) {
            // Runs of free ring cells, walking round from a gap; every free 4-neighbour must lie in one run.
            int runsWithNeighbour = 0;
            bool inRun = false;
            bool runHasNeighbour = false;
            for (int step = 1; step <= 8; ++step) {
                const int k = (firstGap + step) % 8;
                if (isFree[k]) {
                    inRun = true;
                    runHasNeighbour = runHasNeighbour || k % 2 == 0;
                } else if (inRun) {
                    runsWithNeighbour += runHasNeighbour ? 1 : 0;
                    inRun = false;
                    runHasNeighbour = false;
                }
            }
            if (runsWithNeighbour > 1) {
                return -1;
            }
        }
    }
    return std::min(smallest, from);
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
    explicit TCorrals(int size) : FLabel(size, -1), FBarrier(size, 0) {}

    // Replaces `moves` (box index, direction) by the pushes into the best PI-corral, if there is one.
    void Restrict(const TBoard& board, const std::vector<std::uint8_t>& occupied, const TReach& reach,
                  const std::uint16_t* boxes, int n, std::vector<std::pair<int, int>>& moves)
    {
        std::fill(FLabel.begin(), FLabel.end(), -1);
        FWork.clear();
        int corrals = 0;
        for (int c = 0; c < board.Size; ++c) {
            if (occupied[c] || reach.Has(c) || FLabel[c] >= 0) {
                continue;
            }
            FWork.push_back(0);
            FLabel[c] = corrals;
            FQueue.assign(1, c);
            for (std::size_t i = 0; i < FQueue.size(); ++i) {
                const int q = FQueue[i];
                if (board.IsGoal[q]) {
                    FWork[corrals] = 1; // a goal without a box
                }
                for (int d = 1; d <= 4; ++d) {
                    const int m = board.N(q, d);
                    if (m < 0) {
                        continue;
                    }
                    if (occupied[m]) {
                        FWork[corrals] |= board.IsGoal[m] ? 0 : 1;
                    } else if (FLabel[m] < 0) {
                        FLabel[m] = corrals;
                        FQueue.push_back(m);
                    }
                }
            }
            ++corrals;
        }
        int best = -1;
        std::size_t bestCount = 0;
        for (int k = 0; k < corrals; ++k) {
            if (!FWork[k]) {
                continue;
            }
            // The barrier: boxes next to the corral.
            FMembers.clear();
            for (int i = 0; i < n; ++i) {
                for (int d = 1; d <= 4; ++d) {
                    const int m = board.N(boxes[i], d);
                    if (m >= 0 && FLabel[m] == k) {
                        FMembers.push_back(i);
                        FBarrier[boxes[i]] = 1;
                        break;
                    }
                }
            }
            FPushes.clear();
            bool pi = true;
            for (int i : FMembers) {
                const int b = boxes[i];
                for (int d = 1; d <= 4 && pi; ++d) {
                    const int target = board.N(b, d);
                    const int stand = board.N(b, Opposite(d));
                    // Pushes that stay impossible until a barrier box moves: into a wall or a barrier box,
                    // or from a wall, a barrier box or the corral itself.
                    if (target < 0 || FBarrier[target] || stand < 0 || FBarrier[stand] ||
                        FLabel[stand] == k) {
                        continue;
                    }
                    if (FLabel[target] != k || !reach.Has(stand)) {
                        pi = false; // the box could go elsewhere, or into the corral only later
                    } else if (!board.Dead[target]) {
                        FPushes.push_back({i, d});
                    }
                }
            }
            for (int i : FMembers) {
                FBarrier[boxes[i]] = 0;
            }
            if (pi && !FPushes.empty() && (best < 0 || FPushes.size() < bestCount)) {
                best = k;
                bestCount = FPushes.size();
                FBest = FPushes;
            }
        }
        if (best >= 0 && bestCount < moves.size()) {
            moves = FBest;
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
    TFreeze(const TBoard& board, const std::vector<std::uint8_t>& occupied)
        : FBoard(board), FOccupied(occupied), FAsWall(board.Size, 0)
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
        const bool frozen = Blocked(c, 1, 2) && Blocked(c, 3, 4);
        FAsWall[c] = 0;
        if (frozen && !FBoard.IsGoal[c]) {
            FStuckOffGoal = true;
        }
        return frozen;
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
    // `dist` and `frozen` are the push distances and the goals whose boxes never move again, as
    // TBoard::PullDistances gives them.
    int Cost(const TBoard& board, const std::uint16_t* boxes, int n, const int* dist, std::uint64_t frozen)
    {
        FN = n;
        FDist = dist;
        FFrozen = frozen;
        FCost.resize(static_cast<std::size_t>(n) * n);
        for (int i = 0; i < n; ++i) {
            if (!FillRow(board, boxes[i], &FCost[static_cast<std::size_t>(i) * n])) {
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

    // The bound after box `row` (its index in the last `Cost` call) moves to `cell`.
    int CostWithMove(const TBoard& board, int row, int cell)
    {
        const int n = FN;
        FRow.resize(n);
        if (!FValid || !FillRow(board, cell, FRow.data())) {
            return kInf;
        }
        FU2 = FU;
        FV2 = FV;
        FP2 = FP;
        for (int j = 1; j <= n; ++j) {
            if (FP2[j] == row + 1) {
                FP2[j] = 0;
            }
        }
        Augment(row + 1, FCost.data(), FRow.data(), FU2, FV2, FP2);
        return Total(FCost.data(), row + 1, FRow.data(), FP2);
    }

private:
    bool FillRow(const TBoard& board, int cell, int* out) const
    {
        const int own = board.GoalIndex[cell];
        if (own >= 0 && own < 64 && ((FFrozen >> own) & 1)) {
            // A box that never moves again keeps its goal.
            for (int j = 0; j < FN; ++j) {
                out[j] = j == own ? 0 : kInf;
            }
            return true;
        }
        int best = kInf;
        for (int j = 0; j < FN; ++j) {
            const int d = j < 64 && ((FFrozen >> j) & 1)
                              ? kInf
                              : FDist[static_cast<std::size_t>(j) * board.Size + cell];
            out[j] = d;
            best = std::min(best, d);
        }
        return best < kInf;
    }

    // Cost of row i (1-based) and column j (1-based); row `swapped` reads `row` instead of the matrix.
    int At(const int* cost, int swapped, const int* row, int i, int j) const
    {
        return i == swapped ? row[j - 1] : cost[static_cast<std::size_t>(i - 1) * FN + j - 1];
    }

    // One phase of the Hungarian method: gives row i a column along a shortest augmenting path, keeping
    // every reduced cost non-negative and the matched ones zero.
    void Augment(int i, const int* cost, const int* row, std::vector<int>& u, std::vector<int>& v,
                 std::vector<int>& p)
    {
        const int n = FN;
        const int swapped = row ? i : -1;
        p[0] = i;
        int j0 = 0;
        std::fill(FMinV.begin(), FMinV.end(), INT32_MAX);
        std::fill(FUsed.begin(), FUsed.end(), 0);
        do {
            FUsed[j0] = 1;
            const int i0 = p[j0];
            int delta = INT32_MAX;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (FUsed[j]) {
                    continue;
                }
                const int cur = At(cost, swapped, row, i0, j) - u[i0] - v[j];
                if (cur < FMinV[j]) {
                    FMinV[j] = cur;
                    FWay[j] = j0;
                }
                if (FMinV[j] < delta) {
                    delta = FMinV[j];
                    j1 = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (FUsed[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    FMinV[j] -= delta;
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

    int Total(const int* cost, int swapped, const int* row, const std::vector<int>& p) const
    {
        int total = 0;
        for (int j = 1; j <= FN; ++j) {
            total += At(cost, swapped, row, p[j], j);
        }
        return total >= kInf ? kInf : total;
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
    const TBoard board(puzzle);
    const int n = static_cast<int>(board.Boxes.size());
    if (n == 0 || n != static_cast<int>(board.Goals.size())) {
        result.status = TSolveResult::TStatus::Unsolvable;
        return result;
    }
    const double started = limits.maxSeconds > 0 ? ThreadSeconds() : 0;
    std::vector<TNode> nodes;
    std::vector<std::uint16_t> pool;
    std::vector<std::uint64_t> hashes;
    std::vector<std::int32_t> table(1 << 16, -1);
    std::size_t mask = table.size() - 1;
    std::priority_queue<TOpen> open;
    TMatching matching;
    TReach reach(board.Size);
    TReach childReach(board.Size);
    std::vector<std::uint8_t> occupied(board.Size, 0);
    TFreeze freeze(board, occupied);
    TCorrals corrals(board.Size);
    const int weight = std::max(1, limits.weight);
    // Push distances with the boxes that never move again as walls, one table per set of such boxes.
    const bool trackFrozen = n <= 64;
    std::unordered_map<std::uint64_t, std::vector<int>> walledDist;
    auto distFor = [&](std::uint64_t frozen) -> const int* {
        if (frozen == 0) {
            return board.Dist.data();
        }
        auto [it, added] = walledDist.try_emplace(frozen);
        if (added) {
            board.PullDistances(frozen, it->second);
        }
        return it->second.data();
    };
    // Boxes on goals that can never move again, among the boxes joined side by side to the box on
    // `from` (all of them when `from` is -1): only those can have been frozen by a push that ends there.
    // `occupied` holds the position.
    std::vector<int> cluster;
    std::vector<std::uint8_t> inCluster(board.Size, 0);
    auto frozenAround = [&](int from, std::uint64_t frozen, const std::uint16_t* boxes) {
        cluster.clear();
        if (from < 0) {
            cluster.assign(boxes, boxes + n);
        } else {
            cluster.push_back(from);
            inCluster[from] = 1;
            for (std::size_t i = 0; i < cluster.size(); ++i) {
                for (int d = 1; d <= 4; ++d) {
                    const int c = board.N(cluster[i], d);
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
            const int k = board.GoalIndex[c];
            if (k >= 0 && !((frozen >> k) & 1) && freeze.IsFrozen(c)) {
                frozen |= std::uint64_t{1} << k;
            }
        }
        return frozen;
    };

    auto boxesOf = [&](int node) { return &pool[static_cast<std::size_t>(node) * n]; };
    auto solvedBoxes = [&](const std::uint16_t* b) {
        for (int i = 0; i < n; ++i) {
            if (!board.IsGoal[b[i]]) {
                return false;
            }
        }
        return true;
    };
    auto rehash = [&] {
        std::vector<std::int32_t> bigger(table.size() * 2, -1);
        const std::size_t m = bigger.size() - 1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            std::size_t slot = hashes[i] & m;
            while (bigger[slot] >= 0) {
                slot = (slot + 1) & m;
            }
            bigger[slot] = static_cast<std::int32_t>(i);
        }
        table.swap(bigger);
        mask = m;
    };
    auto finish = [&](int node) {
        std::vector<TPush> pushes;
        for (int k = node; nodes[k].parent >= 0; k = nodes[k].parent) {
            pushes.push_back({board.CellOf(nodes[k].pushFrom), nodes[k].pushDir});
        }
        std::reverse(pushes.begin(), pushes.end());
        result.pushes = pushes;
        result.lurd = PushesToLurd(puzzle, pushes);
        result.status = TSolveResult::TStatus::Solved;
        result.optimal = weight == 1 && !limits.corrals;
        result.nodes = static_cast<std::int64_t>(nodes.size());
    };

    // The start.
    {
        std::vector<std::uint16_t> start = board.Boxes;
        for (auto b : start) {
            occupied[b] = 1;
        }
        if (solvedBoxes(start.data())) {
            result.status = TSolveResult::TStatus::Solved;
            result.optimal = true;
            return result;
        }
        const std::uint64_t frozen = trackFrozen ? frozenAround(-1, 0, start.data()) : 0;
        const int h = matching.Cost(board, start.data(), n, distFor(frozen), frozen);
        if (h >= kInf) {
            result.status = TSolveResult::TStatus::Unsolvable;
            return result;
        }
        const int norm = reach.Fill(board, occupied, board.Player);
        std::uint64_t hash = board.ZobristPlayer[norm];
        for (auto b : start) {
            hash ^= board.Zobrist[b];
            occupied[b] = 0;
        }
        nodes.push_back(
            {frozen, -1, 0, static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(norm), 0, 0, 0});
        pool.insert(pool.end(), start.begin(), start.end());
        hashes.push_back(hash);
        table[hash & mask] = 0;
        open.push({static_cast<std::uint32_t>(weight * h), static_cast<std::uint32_t>(h), 0});
    }

    std::vector<std::uint16_t> child(n);
    std::vector<std::uint16_t> next(n);
    std::vector<std::pair<int, int>> moves;
    std::int64_t expansions = 0;
    bool cappedOut = false;
    while (!open.empty()) {
        const TOpen top = open.top();
        open.pop();
        TNode& node = nodes[top.node];
        if (node.closed || top.f != static_cast<std::uint32_t>(node.g + weight * node.h)) {
            continue;
        }
        node.closed = 1;
        if (static_cast<std::int64_t>(nodes.size()) >= limits.maxNodes) {
            cappedOut = true;
            break;
        }
        if (limits.maxSeconds > 0 && (++expansions & 255) == 0) {
            if (ThreadSeconds() - started > limits.maxSeconds) {
                cappedOut = true;
                break;
            }
        }
        const int nodeIndex = top.node;
        const int g = node.g;
        const std::uint16_t* cur = boxesOf(nodeIndex);
        std::copy(cur, cur + n, child.begin());
        for (int i = 0; i < n; ++i) {
            occupied[child[i]] = 1;
        }
        const int smallest = reach.Fill(board, occupied, nodes[nodeIndex].player);
        moves.clear();
        bool matched = false; // the matching of this node's boxes, solved once a child needs a bound
        for (int i = 0; i < n; ++i) {
            for (int d = 1; d <= 4; ++d) {
                const int b = child[i];
                const int stand = board.N(b, Opposite(d));
                const int target = board.N(b, d);
                if (stand < 0 || target < 0 || !reach.Has(stand) || occupied[target] || board.Dead[target]) {
                    continue;
                }
                moves.push_back({i, d});
            }
        }
        if (limits.corrals) {
            corrals.Restrict(board, occupied, reach, child.data(), n, moves);
        }
        const std::uint64_t boxHash = hashes[nodeIndex] ^ board.ZobristPlayer[nodes[nodeIndex].player];
        for (auto [i, d] : moves) {
            const int b = boxesOf(nodeIndex)[i];
            const int target = board.N(b, d);
            occupied[b] = 0;
            occupied[target] = 1;
            bool keep = !freeze.Deadlocked(target);
            int h = kInf;
            std::uint64_t childFrozen = 0;
            int norm = 0;
            std::uint64_t hash = 0;
            std::size_t slot = 0;
            int found = -1;
            if (keep) {
                next.assign(boxesOf(nodeIndex), boxesOf(nodeIndex) + n);
                next[i] = static_cast<std::uint16_t>(target);
                std::sort(next.begin(), next.end());
                norm = AreaAfterPush(board, reach, smallest, occupied, b, target);
                if (norm < 0) {
                    norm = childReach.Fill(board, occupied, b);
                }
                hash = boxHash ^ board.Zobrist[b] ^ board.Zobrist[target] ^ board.ZobristPlayer[norm];
                slot = hash & mask;
                while (table[slot] >= 0) {
                    const int k = table[slot];
                    if (hashes[k] == hash && nodes[k].player == norm &&
                        std::equal(next.begin(), next.end(), boxesOf(k))) {
                        found = k;
                        break;
                    }
                    slot = (slot + 1) & mask;
                }
                // The bound depends on the boxes alone, so a state seen before needs no new one.
                if (found < 0) {
                    const std::uint64_t parentFrozen = nodes[nodeIndex].frozen;
                    childFrozen = trackFrozen ? frozenAround(target, parentFrozen, nullptr) : 0;
                    if (childFrozen != parentFrozen) {
                        h = matching.Cost(board, next.data(), n, distFor(childFrozen), childFrozen);
                        matched = false;
                    } else {
                        if (!matched) {
                            matching.Cost(board, child.data(), n, distFor(parentFrozen), parentFrozen);
                            matched = true;
                        }
                        h = matching.CostWithMove(board, i, target);
                    }
                    keep = h < kInf;
                }
            }
            if (keep) {
                const int ng = g + 1;
                if (found >= 0) {
                    TNode& old = nodes[found];
                    if (!old.closed && ng < old.g) {
                        old.g = static_cast<std::uint16_t>(ng);
                        old.parent = nodeIndex;
                        old.pushFrom = static_cast<std::uint16_t>(b);
                        old.pushDir = static_cast<std::uint8_t>(d);
                        open.push({static_cast<std::uint32_t>(ng + weight * old.h), old.h,
                                   static_cast<std::int32_t>(found)});
                    }
                } else {
                    const int id = static_cast<int>(nodes.size());
                    nodes.push_back({childFrozen, nodeIndex, static_cast<std::uint16_t>(ng),
                                     static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(norm),
                                     static_cast<std::uint16_t>(b), static_cast<std::uint8_t>(d), 0});
                    pool.insert(pool.end(), next.begin(), next.end());
                    hashes.push_back(hash);
                    table[slot] = id;
                    if (nodes.size() * 2 > table.size()) {
                        rehash();
                    }
                    if (h == 0 && solvedBoxes(next.data())) {
                        finish(id);
                        return result;
                    }
                    open.push(
                        {static_cast<std::uint32_t>(ng + weight * h), static_cast<std::uint32_t>(h), id});
                }
            }
            occupied[target] = 0;
            occupied[b] = 1;
        }
        for (int i = 0; i < n; ++i) {
            occupied[child[i]] = 0;
        }
    }
    result.nodes = static_cast<std::int64_t>(nodes.size());
    result.status = cappedOut ? TSolveResult::TStatus::GaveUp : TSolveResult::TStatus::Unsolvable;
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
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

namespace {

// The room without boxes, its player where it stands or, when it has none, on the first floor cell.
TPuzzle WithPlayerInside(const TPuzzle& room)
{
    TPuzzle p = room;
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

TPushBound::TPushBound(const TPuzzle& room) : FData(std::make_unique<TData>(room)) {}

TPushBound::~TPushBound() = default;

int TPushBound::Pushes(const std::vector<int>& boxes)
{
    const int n = static_cast<int>(boxes.size());
    if (n != static_cast<int>(FData->board.Goals.size())) {
        return -1;
    }
    FData->at.resize(n);
    for (int i = 0; i < n; ++i) {
        const int index = FData->board.IndexOf(boxes[i]);
        if (index < 0) {
            return -1;
        }
        FData->at[i] = static_cast<std::uint16_t>(index);
    }
    const int cost = FData->matching.Cost(FData->board, FData->at.data(), n, FData->board.Dist.data(), 0);
    return cost >= kInf ? -1 : cost;
}

} // namespace levelkit
