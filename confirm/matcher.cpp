/*
 * Decides which log row or kept contact each confirmation belongs to, and gives a reason for those
 * that belong to none. Rows, kept contacts and confirmations are first gathered by folded station
 * call, so that only those of one station are compared. Within a station, pairs that agree in
 * time, band and mode become edges, the edges fall into independent groups, and each group is
 * assigned one to one, with the smallest time differences preferred. The outcome of each
 * confirmation then goes into one shared result, which is sorted at the end because stations are
 * visited in no fixed order.
 */
#include "confirm/matcher.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <numeric>
#include <queue>
#include <tuple>
#include <unordered_map>

#include "callfold/call_fold.h"
#include "confirm/band.h"

namespace cw::confirm {
namespace {

// Larger groups of confirmations and contacts that compete for each other
// (a station worked again and again within the tolerance) are assigned
// nearest first: the exact assignment's cost grows too fast beyond this.
constexpr std::size_t kExactAssignmentNodes = 4096;
// Marks a node without a path. A quarter of the range leaves headroom when costs and potentials
// are added.
constexpr long long kUnreached = LLONG_MAX / 4;

long long Distance(long long a, long long b) { return a > b ? a - b : b - a; }

// What the match needs of a confirmation, worked out once.
struct Claim {
  // kNoTime when the confirmation's date or time is not valid; such a claim gets no edges.
  long long minutes;
  // bandRx stays kNoBand unless the record names a receive band or frequency.
  int band, bandRx;
  ModeGroup group;
};

// A listed row or a kept contact of the station: what a confirmation may land on.
struct Target {
  long long minutes;
  int band;
  int row;   // the row, or -1 for a kept contact
  int kept;  // the kept contact, or -1 for a row
};

// Indexes into the listed rows, the searched kept contacts and the confirmations, all under one
// folded call.
struct Station {
  std::vector<int> rows, kept, confirmations;
};

// A possible pair: left is a confirmation, right a target, and cost the minutes between them. Run
// first numbers both within the station, then renumbers them within their group.
struct Edge {
  int left, right;
  long long cost;
};

// The assignment of most pairs, and of those the least total cost: a
// minimum-cost maximum flow from the left nodes to the right ones, one
// shortest augmenting path at a time (Dijkstra over costs made non-negative
// by each node's potential); partner of each left node, or -1.
std::vector<int> ExactAssignment(int leftCount, int rightCount, const std::vector<Edge>& edges) {
  // Nodes: the source, the left nodes, the right nodes, the sink.
  const int source = 0, sink = leftCount + rightCount + 1, nodes = sink + 1;
  // back is the position of the opposite arc in arcs[to], so that a path can be reversed without
  // searching. Capacity is 1 while the arc can still be used, and 0 otherwise.
  struct Arc {
    int to, back;
    int capacity;
    long long cost;
  };
  std::vector<std::vector<Arc>> arcs(static_cast<std::size_t>(nodes));
  const auto add = [&arcs](int from, int to, long long cost) {
    // The opposite arc is not pushed yet, so its position is the current size of arcs[to]; on the
    // next line the forward arc already is, hence the - 1 there.
    arcs[from].push_back({to, static_cast<int>(arcs[to].size()), 1, cost});
    arcs[to].push_back({from, static_cast<int>(arcs[from].size()) - 1, 0, -cost});
  };
  // Capacity 1 from the source and into the sink holds each confirmation and each target to one
  // partner.
  for (int l = 0; l < leftCount; ++l) add(source, 1 + l, 0);
  for (const Edge& e : edges) add(1 + e.left, 1 + leftCount + e.right, e.cost);
  for (int r = 0; r < rightCount; ++r) add(1 + leftCount + r, sink, 0);

  // Zero potentials are a valid start because edge costs are time distances, never negative, and
  // the opposite arcs with their negative costs begin with capacity 0.
  std::vector<long long> potential(static_cast<std::size_t>(nodes), 0), distance(static_cast<std::size_t>(nodes));
  std::vector<int> viaNode(static_cast<std::size_t>(nodes)), viaArc(static_cast<std::size_t>(nodes));
  using Reach = std::pair<long long, int>;
  for (;;) {
    std::fill(distance.begin(), distance.end(), kUnreached);
    distance[source] = 0;
    std::priority_queue<Reach, std::vector<Reach>, std::greater<Reach>> queue;
    queue.push({0, source});
    while (!queue.empty()) {
      const Reach reach = queue.top();
      queue.pop();
      // A node is queued again whenever a shorter way to it is found; its older, longer entries
      // are dropped here.
      if (reach.first > distance[reach.second]) continue;
      const int node = reach.second;
      for (std::size_t a = 0; a < arcs[node].size(); ++a) {
        const Arc& arc = arcs[node][a];
        if (arc.capacity == 0) continue;
        // The potentials keep this sum from shrinking along an open arc even where arc.cost is
        // negative, which Dijkstra's order relies on.
        const long long next = distance[node] + arc.cost + potential[node] - potential[arc.to];
        if (next >= distance[arc.to]) continue;
        distance[arc.to] = next;
        viaNode[arc.to] = node;
        viaArc[arc.to] = static_cast<int>(a);
        queue.push({next, arc.to});
      }
    }
    // With no path left to the sink, no further pair can be added, so the number of pairs is at
    // its greatest.
    if (distance[sink] == kUnreached) break;
    for (int node = 0; node < nodes; ++node) {
      // Unreached nodes can keep their old potential: the path changes arcs between reached nodes
      // only, so they stay out of reach in later rounds.
      if (distance[node] != kUnreached) potential[node] += distance[node];
    }
    // Walks the path back from the sink, closing each arc and opening its opposite, so a later
    // path may undo a pair. If left 0 can take right 0 (cost 1) or right 1 (cost 5) and left 1
    // only right 0 (cost 2), the first path pairs 0 with 0; the second adds 2 - 1 + 5, moving left
    // 0 to right 1, for a total of 7 and both placed.
    for (int node = sink; node != source; node = viaNode[node]) {
      Arc& arc = arcs[viaNode[node]][viaArc[node]];
      arc.capacity = 0;
      arcs[node][arc.back].capacity = 1;
    }
  }
  std::vector<int> partnerOfLeft(leftCount, -1);
  for (int l = 0; l < leftCount; ++l) {
    for (const Arc& arc : arcs[1 + l]) {
      // A spent arc to a right node is the chosen pair; the bounds leave out the arc back to the
      // source, whose capacity says nothing about a partner.
      if (arc.to > leftCount && arc.to < sink && arc.capacity == 0) partnerOfLeft[l] = arc.to - 1 - leftCount;
    }
  }
  return partnerOfLeft;
}

// Nearest pairs first, for a group too large for the exact assignment.
std::vector<int> NearestFirstAssignment(int leftCount, int rightCount, std::vector<Edge> edges) {
  // The stable sort lets pairs of equal distance keep the order in which they were found, so the
  // result is repeatable.
  std::stable_sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.cost < b.cost; });
  std::vector<int> partnerOfLeft(leftCount, -1);
  std::vector<bool> taken(rightCount, false);
  for (const Edge& e : edges) {
    if (partnerOfLeft[e.left] >= 0 || taken[e.right]) continue;
    partnerOfLeft[e.left] = e.right;
    taken[e.right] = true;
  }
  return partnerOfLeft;
}

// Shortens the chain as it climbs by pointing nodes at their grandparent, which keeps later
// lookups fast. It changes parent but never which root a node has.
int FindRoot(std::vector<int>& parent, int node) {
  while (parent[node] != node) node = parent[node] = parent[parent[node]];
  return node;
}

// Matches one station at a time and is reused for the next; Run resets targets_ and
// unreadableRow_, while result_ gathers over all stations. It holds references only, so the
// vectors passed in must outlive it and keep their sizes. Near and Unplaced read targets_, and so
// work only once Run has filled and sorted it.
class CStationMatch {
 public:
  CStationMatch(const std::vector<adif::Record>& confirmations, const std::vector<Claim>& claims,
                const std::vector<ListedRow>& rows, const std::vector<long long>& rowMinutes,
                const std::vector<int>& rowBands, const SearchedContacts& searched, MatchResult& result)
      : confirmations_(confirmations), claims_(claims), rows_(rows), rowMinutes_(rowMinutes), rowBands_(rowBands),
        searched_(searched), result_(result) {}

  void Run(const Station& station, long long earliest, long long latest);

 private:
  bool Agrees(int confirmation, const Target& target) const;
  // The targets within the tolerance of a time, as [first, last) of targets_.
  std::pair<std::size_t, std::size_t> Near(long long minutes, long long slip) const;
  void Unplaced(int confirmation, long long earliest, long long latest);

  const std::vector<adif::Record>& confirmations_;
  const std::vector<Claim>& claims_;
  const std::vector<ListedRow>& rows_;
  const std::vector<long long>& rowMinutes_;
  const std::vector<int>& rowBands_;
  const SearchedContacts& searched_;
  MatchResult& result_;
  std::vector<Target> targets_;  // by time
  int unreadableRow_ = -1;       // a row of the station whose time cannot be read
};

bool CStationMatch::Agrees(int confirmation, const Target& target) const {
  const Claim& claim = claims_[confirmation];
  // The first test keeps two unknown bands, both -1, from passing as equal. A contact across two
  // bands may be logged under either, so the receive band counts too.
  if (target.band == kNoBand || (target.band != claim.band && target.band != claim.bandRx)) return false;
  const adif::Record& record = confirmations_[confirmation];
  // A row still has its mode text to compare with the record's mode and submode; a kept contact
  // has only its group, so there the comparison is by group.
  if (target.row >= 0) return SameMode(rows_[target.row].mode.c_str(), record.mode.c_str(), record.submode.c_str());
  return searched_.kept[target.kept].group == claim.group;
}

std::pair<std::size_t, std::size_t> CStationMatch::Near(long long minutes, long long slip) const {
  const auto byTime = [](const Target& t, long long m) { return t.minutes < m; };
  // Both ends of the window are included: times are whole minutes, so the first target at or after
  // the upper limit plus 1 is the first one outside.
  const auto first = std::lower_bound(targets_.begin(), targets_.end(), minutes + slip - kTimeToleranceMinutes, byTime);
  const auto last = std::lower_bound(first, targets_.end(), minutes + slip + kTimeToleranceMinutes + 1, byTime);
  return {static_cast<std::size_t>(first - targets_.begin()), static_cast<std::size_t>(last - targets_.begin())};
}

void CStationMatch::Unplaced(int confirmation, long long earliest, long long latest) {
  const long long minutes = claims_[confirmation].minutes;
  // Starts from the time as the reason and moves to a closer miss as nearby targets are seen.
  Unmatched unmatched{static_cast<std::size_t>(confirmation), Miss::kTime};
  const auto near = Near(minutes, 0);
  for (std::size_t t = near.first; t < near.second; ++t) {
    const Target& target = targets_[t];
    const bool sameBand = target.band != kNoBand && (target.band == claims_[confirmation].band ||
                                                     target.band == claims_[confirmation].bandRx);
    // The same band within the tolerance leaves only the mode to disagree, since an agreeing
    // target would have made an edge. This outranks a band miss whatever the order of the targets.
    if (sameBand) {
      unmatched.why = Miss::kMode;
    } else if (unmatched.why == Miss::kTime) {
      unmatched.why = Miss::kBand;
    }
  }
  // Reached with kTime only if no readable target lies near, so the row whose time cannot be read
  // may be the contact sought.
  if (unmatched.why == Miss::kTime && unreadableRow_ >= 0) {
    unmatched.why = Miss::kRowTime;
    unmatched.row = unreadableRow_;
  } else if (unmatched.why == Miss::kTime && !searched_.wholeLog &&
             (earliest == kNoTime || minutes < earliest - kTimeToleranceMinutes ||
              minutes > latest + kTimeToleranceMinutes)) {
    unmatched.why = Miss::kNotInLog;  // before or after the records searched
  }
  result_.unmatched.push_back(unmatched);
  // Asks whether the station has any contact one zone slip earlier or later, whatever its band or
  // mode. The break counts a confirmation once even if both sides have one. This adds to the
  // reason above and does not replace it.
  for (const long long slip : {-kZoneSlipMinutes, kZoneSlipMinutes}) {
    const auto slipped = Near(minutes, slip);
    if (slipped.first < slipped.second) {
      ++result_.zoneSlipped;
      break;
    }
  }
}

void CStationMatch::Run(const Station& station, long long earliest, long long latest) {
  targets_.clear();
  unreadableRow_ = -1;
  for (int row : station.rows) {
    if (rowMinutes_[row] == kNoTime) {
      // The first such row stands for the station when a miss is reported.
      if (unreadableRow_ < 0) unreadableRow_ = row;
      continue;
    }
    targets_.push_back({rowMinutes_[row], rowBands_[row], row, -1});
  }
  for (int kept : station.kept) {
    const KeptContact& contact = searched_.kept[kept];
    if (contact.minutes != kNoTime) targets_.push_back({contact.minutes, contact.band, -1, kept});
  }
  // Near searches by halves and needs this order. Rows were added before kept contacts, and a
  // stable sort leaves them first among equal times.
  std::stable_sort(targets_.begin(), targets_.end(),
                   [](const Target& a, const Target& b) { return a.minutes < b.minutes; });

  // The same contact named twice (a file that lists it again) takes one place.
  std::vector<int> order = station.confirmations;
  // The tuple holds references, which is sound because they point into claims_ and confirmations_,
  // not at locals. Frequency is not part of the key, only the band derived from it.
  const auto key = [this](int c) {
    const Claim& k = claims_[c];
    return std::tie(k.minutes, k.band, k.bandRx, confirmations_[c].mode, confirmations_[c].submode);
  };
  // Brings copies together, with the earliest in the file first, so that one stands for the rest.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  std::vector<int> distinct, copyOf(order.size(), -1);  // copyOf: index into distinct
  for (std::size_t i = 0; i < order.size(); ++i) {
    // If confirmations 4 and 7 are the same and 2 differs, an order of 4, 7, 2 gives distinct {4,
    // 2} and copyOf {-1, 0, -1}.
    if (!distinct.empty() && key(distinct.back()) == key(order[i])) {
      copyOf[i] = static_cast<int>(distinct.size()) - 1;
    } else {
      distinct.push_back(order[i]);
    }
  }

  // Confirmations and targets that compete, split into groups apart.
  const int left = static_cast<int>(distinct.size()), right = static_cast<int>(targets_.size());
  std::vector<Edge> edges;
  for (int l = 0; l < left; ++l) {
    const int c = distinct[l];
    if (claims_[c].minutes == kNoTime) continue;
    const auto near = Near(claims_[c].minutes, 0);
    for (std::size_t t = near.first; t < near.second; ++t) {
      if (Agrees(c, targets_[t])) {
        edges.push_back({l, static_cast<int>(t), Distance(claims_[c].minutes, targets_[t].minutes)});
      }
    }
  }
  // Confirmations take nodes 0 to left - 1, and target t takes node left + t, so both kinds share
  // one forest.
  std::vector<int> parent(static_cast<std::size_t>(left + right));
  std::iota(parent.begin(), parent.end(), 0);
  for (const Edge& e : edges) parent[FindRoot(parent, e.left)] = FindRoot(parent, left + e.right);
  std::unordered_map<int, std::vector<Edge>> groups;
  // Needs a second pass: a root may change until the last edge has been joined.
  for (const Edge& e : edges) groups[FindRoot(parent, e.left)].push_back(e);

  std::vector<int> placedOn(left, -1);  // a target, or -1
  std::vector<bool> competed(left, false);
  for (auto& entry : groups) {
    // Local numbers, so that each group's work is its own size.
    std::vector<Edge>& groupEdges = entry.second;
    std::unordered_map<int, int> localLeft, localRight;
    std::vector<int> lefts, rights;
    // The edges are renumbered in place, and lefts and rights keep the way back. Edges (5,9),
    // (5,12), (8,9) become (0,0), (0,1), (1,0), with lefts {5, 8} and rights {9, 12}.
    for (Edge& e : groupEdges) {
      competed[e.left] = true;
      if (localLeft.emplace(e.left, static_cast<int>(lefts.size())).second) lefts.push_back(e.left);
      if (localRight.emplace(e.right, static_cast<int>(rights.size())).second) rights.push_back(e.right);
      e.left = localLeft[e.left];
      e.right = localRight[e.right];
    }
    const int ls = static_cast<int>(lefts.size()), rs = static_cast<int>(rights.size());
    const std::vector<int> partner = lefts.size() + rights.size() <= kExactAssignmentNodes
                                         ? ExactAssignment(ls, rs, groupEdges)
                                         : NearestFirstAssignment(ls, rs, groupEdges);
    for (int l = 0; l < ls; ++l) {
      if (partner[l] >= 0) placedOn[lefts[l]] = rights[partner[l]];
    }
  }

  // What became of each distinct confirmation, then of its copies.
  enum class Fate { kTicked, kAlreadyTicked, kKept, kUnmatched };
  std::vector<Fate> fate(left, Fate::kUnmatched);
  for (int l = 0; l < left; ++l) {
    const int target = placedOn[l];
    if (target < 0) {
      // Having had an edge means that a matching contact exists but was given away; without one,
      // the reason has to be looked for.
      if (competed[l]) {
        // Its contact's row went to another confirmation of the same contact.
        fate[l] = Fate::kAlreadyTicked;
        ++result_.alreadyTicked;
      } else {
        Unplaced(distinct[l], earliest, latest);
      }
      continue;
    }
    const Target& placed = targets_[target];
    // A kept contact has no row in the list to tick, so it is only counted.
    if (placed.row < 0) {
      fate[l] = Fate::kKept;
      ++result_.notListed;
    } else if (rows_[placed.row].ticked) {
      fate[l] = Fate::kAlreadyTicked;
      ++result_.alreadyTicked;
    } else {
      fate[l] = Fate::kTicked;
      // A target has at most one partner and a row belongs to one station, so no row is entered
      // twice.
      result_.rowsToTick.push_back(placed.row);
    }
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Copies follow the confirmation they repeat. A copy of a ticked one counts as already ticked,
    // while a copy of an unmatched one goes through Unplaced again to get its own entry.
    if (copyOf[i] < 0) continue;
    switch (fate[copyOf[i]]) {
      case Fate::kKept: ++result_.notListed; break;
      case Fate::kUnmatched: Unplaced(order[i], earliest, latest); break;
      default: ++result_.alreadyTicked; break;
    }
  }
}

}  // namespace

// The buffer has room for the NUL that FoldStationCall writes, then shrinks to the folded length;
// leftover NULs would make equal stations differ as map keys. "JF1MOG /P" gives "JF1MOG".
std::string StationOf(const std::string& call) {
  std::string folded(call.size() + 1, '\0');
  FoldStationCall(call.c_str(), &folded[0]);
  folded.resize(std::char_traits<char>::length(folded.c_str()));
  return folded;
}

MatchResult MatchConfirmations(const std::vector<adif::Record>& confirmations, const std::vector<ListedRow>& rows,
                               LogTimeZone zone, const SearchedContacts& searched) {
  std::unordered_map<std::string, Station> stations;
  std::vector<long long> rowMinutes(rows.size());
  std::vector<int> rowBands(rows.size());
  // The times of every record read: the rows' and the kept contacts'.
  SearchedContacts span;
  span.earliest = searched.earliest;
  span.latest = searched.latest;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const ListedRow& listed = rows[row];
    rowMinutes[row] = LogRowMinutes(listed.date.c_str(), listed.time.c_str(), zone);
    rowBands[row] = BandOfLogFreq(listed.freq.c_str());
    span.Spans(rowMinutes[row]);
    const std::string station = StationOf(listed.call);
    // Calls that fold to nothing are left out, or unrelated ones would meet under the empty key. A
    // confirmation with such a call therefore finds no station below.
    if (!station.empty()) stations[station].rows.push_back(static_cast<int>(row));
  }
  for (std::size_t kept = 0; kept < searched.kept.size(); ++kept) {
    const std::string station = StationOf(searched.kept[kept].call);
    if (!station.empty()) stations[station].kept.push_back(static_cast<int>(kept));
  }

  MatchResult result;
  std::vector<Claim> claims(confirmations.size());
  for (std::size_t index = 0; index < confirmations.size(); ++index) {
    const adif::Record& record = confirmations[index];
    claims[index] = {UtcMinutes(record.date, record.timeOn), BandOfAdif(record.band.c_str(), record.freq.c_str()),
                     kNoBand, GroupOfAdifMode(record.mode.c_str(), record.submode.c_str())};
    if (!record.bandRx.empty() || !record.freqRx.empty()) {
      claims[index].bandRx = BandOfAdif(record.bandRx.c_str(), record.freqRx.c_str());
    }
    // Looked up without inserting, so stations come only from rows and kept contacts.
    const auto found = stations.find(StationOf(record.call));
    if (found == stations.end()) {
      result.unmatched.push_back({index, Miss::kNotInLog});
    } else {
      found->second.confirmations.push_back(static_cast<int>(index));
    }
  }
  CStationMatch match(confirmations, claims, rows, rowMinutes, rowBands, searched, result);
  for (const auto& entry : stations) {
    if (!entry.second.confirmations.empty()) match.Run(entry.second, span.earliest, span.latest);
  }
  // The map's order is unspecified, so both lists are sorted for a stable result. A confirmation
  // has at most one unmatched entry, so its index settles the order.
  std::sort(result.rowsToTick.begin(), result.rowsToTick.end());
  std::sort(result.unmatched.begin(), result.unmatched.end(),
            [](const Unmatched& a, const Unmatched& b) { return a.confirmation < b.confirmation; });
  return result;
}

}  // namespace cw::confirm
