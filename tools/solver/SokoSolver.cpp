#include "SokoSolver.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <queue>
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
    if (rows.size() != static_cast<std::size_t>(kHeight)) {
        return fail("a level has 20 rows");
    }
    wall.fill(false);
    goal.fill(false);
    boxes.clear();
    player = -1;
    int players = 0;
    for (int y = 0; y < kHeight; ++y) {
        if (rows[y].size() != static_cast<std::size_t>(kWidth)) {
            return fail("row " + std::to_string(y) + " is not 25 characters long");
        }
        for (int x = 0; x < kWidth; ++x) {
            const int c = y * kWidth + x;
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
    std::vector<std::string> rows(kHeight, std::string(kWidth, ' '));
    for (int c = 0; c < kCells; ++c) {
        char ch = wall[c] ? '#' : goal[c] ? '.' : ' ';
        if (IsBox(c)) {
            ch = goal[c] ? '*' : '$';
        } else if (c == player) {
            ch = goal[c] ? '+' : '@';
        }
        rows[c / kWidth][c % kWidth] = ch;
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
    return c >= 0 && c < kCells;
}

int Step(int c, int dir)
{
    const int x = c % kWidth;
    if ((dir == 3 && x == kWidth - 1) || (dir == 4 && x == 0)) {
        return -1;
    }
    const int n = c + kDelta[dir];
    return Inside(n) ? n : -1;
}

// A shortest walk of the player from `from` to `to` over free cells, as step letters; false if none.
bool Walk(const TPuzzle& p, const std::array<bool, kCells>& box, int from, int to, std::string& out)
{
    if (from == to) {
        return true;
    }
    std::array<int, kCells> came;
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
                            path.push_back(kStepChar[dd]);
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

int DirOfLetter(char ch)
{
    switch (ch) {
    case 'u':
    case 'U':
        return 1;
    case 'd':
    case 'D':
        return 2;
    case 'r':
    case 'R':
        return 3;
    case 'l':
    case 'L':
        return 4;
    default:
        return 0;
    }
}

} // namespace

std::string PushesToLurd(const TPuzzle& start, const std::vector<TPush>& pushes)
{
    std::array<bool, kCells> box{};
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
        out.push_back(kPushChar[push.dir]);
        box[push.box] = false;
        box[target] = true;
        player = push.box;
    }
    return out;
}

bool CheckLurd(const TPuzzle& start, const std::string& lurd)
{
    std::array<bool, kCells> box{};
    for (int b : start.boxes) {
        box[b] = true;
    }
    auto solved = [&] {
        for (int c = 0; c < kCells; ++c) {
            if (box[c] && !start.goal[c]) {
                return false;
            }
        }
        return true;
    };
    int player = start.player;
    for (std::size_t i = 0; i < lurd.size(); ++i) {
        const char ch = lurd[i];
        const int dir = DirOfLetter(ch);
        if (dir == 0) {
            return false;
        }
        const bool isPush = ch >= 'A' && ch <= 'Z';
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
    std::array<bool, kCells> box{};
    for (int b : start.boxes) {
        box[b] = true;
    }
    int player = start.player;
    int lastBoxAt = -1;
    int lastDir = 0;
    for (char ch : lurd) {
        const int dir = DirOfLetter(ch);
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
        Dist.assign(Goals.size() * Size, kInf);
        Dead.assign(Size, 1);
        for (std::size_t g = 0; g < Goals.size(); ++g) {
            int* dist = &Dist[g * Size];
            std::vector<int> q{Goals[g]};
            dist[Goals[g]] = 0;
            for (std::size_t i = 0; i < q.size(); ++i) {
                const int c = q[i];
                Dead[c] = 0;
                for (int d = 1; d <= 4; ++d) {
                    // Pull the box from c one cell towards d: the player stands there and steps on.
                    const int n = N(c, d);
                    if (n < 0 || N(n, d) < 0 || dist[n] != kInf) {
                        continue;
                    }
                    dist[n] = dist[c] + 1;
                    q.push_back(n);
                }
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

    int N(int c, int d) const { return Next[c * 4 + d - 1]; }
    int CellOf(int i) const { return FCellOf[i]; }

    int Size = 0;
    std::vector<int> Next;
    std::vector<std::uint8_t> IsGoal;
    std::vector<std::uint8_t> Dead;
    std::vector<int> Goals;
    std::vector<std::uint16_t> Boxes;
    int Player = 0;
    std::vector<int> Dist; // [goal * Size + cell]
    std::vector<std::uint64_t> Zobrist;
    std::vector<std::uint64_t> ZobristPlayer;

private:
    std::array<int, kCells> FIndex;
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

// Least total push distance over all ways of giving each box its own goal (Hungarian method).
class TMatching
{
public:
    int Cost(const TBoard& board, const std::uint16_t* boxes, int n)
    {
        FCost.resize(static_cast<std::size_t>(n) * n);
        for (int i = 0; i < n; ++i) {
            int best = kInf;
            for (int j = 0; j < n; ++j) {
                const int d = board.Dist[static_cast<std::size_t>(j) * board.Size + boxes[i]];
                FCost[i * n + j] = d;
                best = std::min(best, d);
            }
            if (best >= kInf) {
                return kInf;
            }
        }
        FU.assign(n + 1, 0);
        FV.assign(n + 1, 0);
        FP.assign(n + 1, 0);
        FWay.assign(n + 1, 0);
        for (int i = 1; i <= n; ++i) {
            FP[0] = i;
            int j0 = 0;
            FMinV.assign(n + 1, INT32_MAX);
            FUsed.assign(n + 1, 0);
            do {
                FUsed[j0] = 1;
                const int i0 = FP[j0];
                int delta = INT32_MAX;
                int j1 = 0;
                for (int j = 1; j <= n; ++j) {
                    if (FUsed[j]) {
                        continue;
                    }
                    const int cur = FCost[(i0 - 1) * n + j - 1] - FU[i0] - FV[j];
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
                        FU[FP[j]] += delta;
                        FV[j] -= delta;
                    } else {
                        FMinV[j] -= delta;
                    }
                }
                j0 = j1;
            } while (FP[j0] != 0);
            do {
                const int j1 = FWay[j0];
                FP[j0] = FP[j1];
                j0 = j1;
            } while (j0 != 0);
        }
        int total = 0;
        for (int j = 1; j <= n; ++j) {
            total += FCost[(FP[j] - 1) * n + j - 1];
        }
        return total >= kInf ? kInf : total;
    }

private:
    std::vector<int> FCost, FU, FV, FP, FWay, FMinV;
    std::vector<std::uint8_t> FUsed;
};

struct TNode
{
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
    const auto started = std::chrono::steady_clock::now();
    std::vector<TNode> nodes;
    std::vector<std::uint16_t> pool;
    std::vector<std::uint64_t> hashes;
    std::vector<std::int32_t> table(1 << 16, -1);
    std::size_t mask = table.size() - 1;
    std::priority_queue<TOpen> open;
    TMatching matching;
    TReach reach(board.Size);
    std::vector<std::uint8_t> occupied(board.Size, 0);
    TFreeze freeze(board, occupied);
    const int weight = std::max(1, limits.weight);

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
        result.optimal = weight == 1;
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
        const int h = matching.Cost(board, start.data(), n);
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
        nodes.push_back({-1, 0, static_cast<std::uint16_t>(h), static_cast<std::uint16_t>(norm), 0, 0, 0});
        pool.insert(pool.end(), start.begin(), start.end());
        hashes.push_back(hash);
        table[hash & mask] = 0;
        open.push({static_cast<std::uint32_t>(weight * h), static_cast<std::uint32_t>(h), 0});
    }

    std::vector<std::uint16_t> child(n);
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
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
            if (spent.count() > limits.maxSeconds) {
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
        reach.Fill(board, occupied, nodes[nodeIndex].player);
        std::vector<std::pair<int, int>> moves;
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
        const std::uint64_t boxHash = hashes[nodeIndex] ^ board.ZobristPlayer[nodes[nodeIndex].player];
        for (auto [i, d] : moves) {
            const int b = boxesOf(nodeIndex)[i];
            const int target = board.N(b, d);
            occupied[b] = 0;
            occupied[target] = 1;
            bool keep = !freeze.Deadlocked(target);
            int h = kInf;
            std::vector<std::uint16_t> next;
            int norm = 0;
            std::uint64_t hash = 0;
            std::size_t slot = 0;
            int found = -1;
            if (keep) {
                next.assign(boxesOf(nodeIndex), boxesOf(nodeIndex) + n);
                next[i] = static_cast<std::uint16_t>(target);
                std::sort(next.begin(), next.end());
                norm = reach.Fill(board, occupied, b);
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
                    h = matching.Cost(board, next.data(), n);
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
                    nodes.push_back({nodeIndex, static_cast<std::uint16_t>(ng), static_cast<std::uint16_t>(h),
                                     static_cast<std::uint16_t>(norm), static_cast<std::uint16_t>(b),
                                     static_cast<std::uint8_t>(d), 0});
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

TStraightAnswer SolvableInStraightLines(const TPuzzle& puzzle, std::int64_t maxNodes)
{
    const TBoard board(puzzle);
    const int n = static_cast<int>(board.Boxes.size());
    if (n == 0 || n != static_cast<int>(board.Goals.size())) {
        return TStraightAnswer::No;
    }
    // Quick answer first: each box needs a goal of its own that lies straight ahead of it in some
    // direction, with room for the player behind it. Without such a matching the answer is no.
    {
        std::vector<std::vector<int>> options(n);
        for (int i = 0; i < n; ++i) {
            const int b = board.Boxes[i];
            if (board.IsGoal[b]) {
                options[i].push_back(b);
            }
            for (int d = 1; d <= 4; ++d) {
                if (board.N(b, Opposite(d)) < 0) {
                    continue;
                }
                for (int c = board.N(b, d); c >= 0; c = board.N(c, d)) {
                    if (board.IsGoal[c]) {
                        options[i].push_back(c);
                    }
                }
            }
        }
        std::vector<int> owner(board.Size, -1);
        std::vector<int> visited(board.Size, -1);
        std::function<bool(int, int)> augment = [&](int i, int round) {
            for (int g : options[i]) {
                if (visited[g] == round) {
                    continue;
                }
                visited[g] = round;
                if (owner[g] < 0 || augment(owner[g], round)) {
                    owner[g] = i;
                    return true;
                }
            }
            return false;
        };
        for (int i = 0; i < n; ++i) {
            if (!augment(i, i)) {
                return TStraightAnswer::No;
            }
        }
    }
    // State: each box's cell and its locked direction (0 while not yet pushed), then the player's
    // smallest reachable cell. Boxes keep their identity because the lock belongs to the box.
    using TKey = std::string;
    auto keyOf = [&](const std::vector<std::uint16_t>& at, const std::vector<std::uint8_t>& lock, int norm) {
        TKey key;
        key.reserve(n * 3 + 2);
        for (int i = 0; i < n; ++i) {
            key.push_back(static_cast<char>(at[i] & 0xFF));
            key.push_back(static_cast<char>(at[i] >> 8));
            key.push_back(static_cast<char>(lock[i]));
        }
        key.push_back(static_cast<char>(norm & 0xFF));
        key.push_back(static_cast<char>(norm >> 8));
        return key;
    };
    struct TState
    {
        std::vector<std::uint16_t> at;
        std::vector<std::uint8_t> lock;
        int player;
    };
    std::unordered_set<TKey> seen;
    std::vector<TState> stack;
    std::vector<std::uint8_t> occupied(board.Size, 0);
    TReach reach(board.Size);
    TReach after(board.Size);
    TFreeze freeze(board, occupied);
    {
        TState s{board.Boxes, std::vector<std::uint8_t>(n, 0), board.Player};
        for (auto b : s.at) {
            occupied[b] = 1;
        }
        const int norm = reach.Fill(board, occupied, s.player);
        for (auto b : s.at) {
            occupied[b] = 0;
        }
        seen.insert(keyOf(s.at, s.lock, norm));
        stack.push_back(std::move(s));
    }
    bool capped = false;
    while (!stack.empty()) {
        TState s = std::move(stack.back());
        stack.pop_back();
        for (auto b : s.at) {
            occupied[b] = 1;
        }
        reach.Fill(board, occupied, s.player);
        for (int i = 0; i < n; ++i) {
            const int b = s.at[i];
            for (int d = 1; d <= 4; ++d) {
                if (s.lock[i] != 0 && s.lock[i] != d) {
                    continue;
                }
                const int stand = board.N(b, Opposite(d));
                const int target = board.N(b, d);
                if (stand < 0 || target < 0 || !reach.Has(stand) || occupied[target] || board.Dead[target]) {
                    continue;
                }
                TState t = s;
                t.at[i] = static_cast<std::uint16_t>(target);
                t.lock[i] = static_cast<std::uint8_t>(d);
                t.player = b;
                bool done = true;
                for (auto c : t.at) {
                    done = done && board.IsGoal[c];
                }
                if (done) {
                    return TStraightAnswer::Yes;
                }
                occupied[b] = 0;
                occupied[target] = 1;
                const bool dead = freeze.Deadlocked(target);
                // The player's region after the push, normalised.
                const int norm = dead ? 0 : after.Fill(board, occupied, b);
                occupied[target] = 0;
                occupied[b] = 1;
                if (dead) {
                    continue;
                }
                if (seen.insert(keyOf(t.at, t.lock, norm)).second) {
                    if (static_cast<std::int64_t>(seen.size()) > maxNodes) {
                        capped = true;
                        break;
                    }
                    stack.push_back(std::move(t));
                }
            }
            if (capped) {
                break;
            }
        }
        for (auto b : s.at) {
            occupied[b] = 0;
        }
        if (capped) {
            return TStraightAnswer::Unknown;
        }
    }
    return TStraightAnswer::No;
}

} // namespace levelkit
