// The record's binary form: little-endian fixed fields, varints for counts and small numbers, the
// frame steps as runs of equal values. Reading checks every bound before it allocates.
#include "level/replay/run_record.h"

#include <cstring>

#include "level/replay/float_bits.h"
#include "platform/core/crypto.h"
#include "platform/input/input.h"

namespace level {

namespace {

constexpr std::uint8_t kMagic[4] = {'S', 'F', 'R', 'R'};
// decode rejects a record with more settings than this.
constexpr std::size_t kMaxSettings = 16;
// In bytes; decode applies it to setting keys, setting values and the names of Press events.
constexpr std::size_t kMaxText = 256;
constexpr int kMaxScreenSide = 16384;
// Steps that are whole multiples of this are stored as that multiple: a window's quantised steps
// take two bytes.
constexpr double kStepQuantum = 1.0 / 8192.0;

class Writer {
 public:
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
  }
  // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
  // 0x02, and values below 128 take one byte.
  void varint(std::uint64_t v) {
    while (v >= 0x80) {
      out_.push_back(static_cast<std::uint8_t>(v | 0x80));
      v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
  }
  // Zigzag coding keeps small negative numbers short: 0, -1, 1, -2 become 0, 1, 2, 3.
  void signedVarint(std::int64_t v) {
    varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  // Shifting fixes the byte order in the record whatever the order of the machine.
  void u64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void f32(float v) {
    const auto bits = floatBits(v);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void text(std::string_view s) {
    varint(s.size());
    bytes(s.data(), s.size());
  }
  const std::vector<std::uint8_t>& out() const { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// Every read fails closed: once a read runs past the end or a bound, `ok` stays false.
class Reader {
 public:
  // Holds a reference, so the buffer must outlive the reader.
  explicit Reader(const std::vector<std::uint8_t>& in) : in_(in) {}
  bool ok() const { return ok_; }
  std::size_t left() const { return in_.size() - at_; }
  bool fail() { return ok_ = false; }

  // At most ten bytes are read; if the tenth still announces another, the read fails.
  std::uint64_t varint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (!ok_ || at_ >= in_.size()) return fail(), 0;
      const std::uint8_t b = in_[at_++];
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) return v;
    }
    return fail(), 0;
  }
  // A value above the bound comes back as 0, so callers can narrow the result at once and test
  // ok() later.
  std::uint64_t varint(std::uint64_t max) {
    const std::uint64_t v = varint();
    if (v > max) fail();
    return ok_ ? v : 0;
  }
  // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
  std::int64_t signedVarint() {
    const std::uint64_t v = varint();
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
  }
  std::uint8_t byte() {
    if (!ok_ || at_ >= in_.size()) return fail(), 0;
    return in_[at_++];
  }
  std::uint64_t u64() {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(byte()) << (8 * i);
    return v;
  }
  float f32() {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(byte()) << (8 * i);
    return floatFromBits(bits);
  }
  // A finite number within [min, max].
  float f32(float min, float max) {
    const float v = f32();
    // Written as a negated range test so that NaN, for which both comparisons are false, fails as
    // well.
    if (!(v >= min && v <= max)) fail();
    return ok_ ? v : 0.0f;
  }
  std::string text(std::size_t max) {
    const std::uint64_t size = varint(max);
    // The length is compared with the bytes left before the string is built, so a false length
    // cannot read past the buffer.
    if (!ok_ || size > left()) return fail(), std::string();
    std::string s(reinterpret_cast<const char*>(in_.data() + at_), size);
    at_ += size;
    return s;
  }
  bool atEnd() const { return ok_ && at_ == in_.size(); }

 private:
  const std::vector<std::uint8_t>& in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

using Kind = platform::TapEvent::Kind;

bool hasPosition(Kind kind) {
  return kind == Kind::PointerDown || kind == Kind::PointerMove || kind == Kind::PointerUp;
}

// The low bit of the code tells the two forms apart. A step of 1/64 s is 128 quanta and becomes
// 256, two bytes as a varint. A step that is not a whole multiple, or is 2^20 quanta or more,
// keeps its exact float bits with the low bit set, up to five bytes.
std::uint64_t stepCode(float step) {
  const double multiple = static_cast<double>(step) / kStepQuantum;
  const auto whole = static_cast<std::uint64_t>(multiple);
  if (step >= 0.0f && static_cast<double>(whole) == multiple && whole < (1u << 20)) {
    return whole << 1;
  }
  return static_cast<std::uint64_t>(floatBits(step)) << 1 | 1u;
}

// The inverse of stepCode: 256 gives 128 quanta, 0.015625 s. Both forms restore the float that was
// written.
float stepOf(std::uint64_t code) {
  if ((code & 1u) == 0) return static_cast<float>(static_cast<double>(code >> 1) * kStepQuantum);
  return floatFromBits(static_cast<std::uint32_t>(code >> 1));
}

// The fields and their order for each kind must match readEvent, because nothing in the record
// marks where an event ends.
void writeEvent(Writer& w, const platform::TapEvent& e) {
  w.bytes(&e.kind, 1);
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
    case Kind::VideoAnswer:
    case Kind::AdAnswer:
      w.varint(static_cast<std::uint64_t>(e.id));
      return;
    case Kind::PointerDown:
    case Kind::PointerMove:
    case Kind::PointerUp:
      // Signed because the pointer id may be -1, which readEvent accepts.
      w.signedVarint(e.id);
      w.f32(e.position.x);
      w.f32(e.position.y);
      return;
    case Kind::Press:
      w.text(e.name);
      return;
    case Kind::Gear:
      w.f32(e.value);
      return;
    case Kind::Resize:
      w.varint(static_cast<std::uint64_t>(e.id));
      w.varint(static_cast<std::uint64_t>(e.extra));
      return;
    case Kind::Steer:
      w.signedVarint(e.id);
      return;
  }
}

platform::TapEvent readEvent(Reader& r) {
  platform::TapEvent e;
  const std::uint8_t kind = r.byte();
  // Tested before the cast, so the code below sees only known kinds.
  if (kind >= platform::TapEvent::kKindCount) return r.fail(), e;
  e.kind = static_cast<Kind>(kind);
  if (hasPosition(e.kind)) {
    const std::int64_t id = r.signedVarint();
    if (id < -1 || id > 1024) r.fail();
    e.id = static_cast<int>(id);
    // Values in braces are evaluated left to right, which guarantees that x is read before y, as
    // written.
    e.position = {r.f32(-1e6f, 1e6f), r.f32(-1e6f, 1e6f)};
    return e;
  }
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      e.id = static_cast<int>(r.varint(static_cast<std::uint64_t>(platform::Key::Count) - 1));
      break;
    case Kind::VideoAnswer:
    case Kind::AdAnswer:
      e.id = static_cast<int>(r.varint(1));
      break;
    case Kind::Press:
      e.name = r.text(kMaxText);
      break;
    case Kind::Gear:
      e.value = r.f32(-10.0f, 10.0f);
      break;
    case Kind::Resize:
      e.id = static_cast<int>(r.varint(kMaxScreenSide));
      e.extra = static_cast<int>(r.varint(kMaxScreenSide));
      break;
    case Kind::Steer: {
      const std::int64_t call = r.signedVarint();
      if (call < -1 || call > 1) r.fail();
      e.id = static_cast<int>(call);
      break;
    }
    default:
      break;
  }
  return e;
}

}  // namespace

// Accepts ASCII letters, digits and hyphens, and refuses an empty id. decode applies the same test
// to the id it reads.
bool isRunId(std::string_view runId) {
  if (runId.empty() || runId.size() > RunRecord::kMaxRunIdLength) return false;
  for (const char c : runId) {
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

double RunRecord::simSeconds() const {
  double seconds = 0.0;
  // Summed in double so that rounding stays small over many short steps.
  for (const float step : frameSteps) seconds += static_cast<double>(step);
  return seconds;
}

// The id written is the argument, not the runId member; decode returns it as runId. The order of
// the fields below must stay the same as in decode.
std::string RunRecord::encode(std::string_view id) const {
  Writer w;
  w.bytes(kMagic, sizeof kMagic);
  w.varint(kFormatVersion);
  w.text(build);
  w.text(id);
  w.varint(static_cast<std::uint64_t>(level));
  w.varint(static_cast<std::uint64_t>(ship));
  w.u64(seed);
  w.varint(static_cast<std::uint64_t>(screenWidth));
  w.varint(static_cast<std::uint64_t>(screenHeight));
  w.varint(heldKeys);
  w.varint(ads.unattended ? 1 : 0);
  w.f32(ads.interstitialClosableSeconds);
  w.f32(ads.videoSeconds);
  w.varint(settings.size());
  for (const RunSetting& s : settings) {
    w.text(s.key);
    // Bit 0 marks a text setting and bit 1 a stored value. The separate bit keeps an empty value
    // distinct from a missing one: a text setting gives 3 with a value and 1 without.
    w.varint((s.text ? 1u : 0u) | (s.value ? 2u : 0u));
    if (s.value) w.text(*s.value);
  }
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs;  // (count, step code)
  // Equal neighbours are merged by code. For example, 600 steps of 1/64 s become the single pair
  // (600, 256), four bytes in total.
  for (const float step : frameSteps) {
    const std::uint64_t code = stepCode(step);
    if (!runs.empty() && runs.back().second == code) {
      ++runs.back().first;
    } else {
      runs.push_back({1, code});
    }
  }
  w.varint(runs.size());
  for (const auto& [count, code] : runs) {
    w.varint(count);
    w.varint(code);
  }
  w.varint(events.size());
  std::uint32_t frame = 0;
  for (const RunEvent& e : events) {
    // Stores the gap since the previous event: frames 3, 3, 10 are written as 3, 0, 7. Events must
    // be in frame order, or the unsigned subtraction would wrap to a huge gap.
    w.varint(e.frame - frame);
    frame = e.frame;
    writeEvent(w, e.input);
  }
  w.varint(winFrame);
  w.bytes(digest.data(), digest.size());
  return platform::base64Encode(w.out());
}

// Returns either a complete record or a message. A failed read yields zeros and clears ok(), so
// most fields are read without a check and the result is tested before the larger steps and at the
// end.
std::variant<RunRecord, std::string> RunRecord::decode(std::string_view base64) {
  const std::string unreadable = "The record is not readable";
  const auto first = base64.find_first_not_of(" \t\r\n");
  // Whitespace around pasted text is dropped; text with nothing else in it becomes empty and is
  // refused below.
  base64 = first == std::string_view::npos
               ? std::string_view()
               : base64.substr(first, base64.find_last_not_of(" \t\r\n") - first + 1);
  const std::optional<platform::Bytes> bytes = platform::base64Decode(base64);
  if (!bytes || bytes->size() < sizeof kMagic ||
      std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0) {
    return unreadable;
  }
  const std::vector<std::uint8_t> body(bytes->begin() + sizeof kMagic, bytes->end());
  Reader r(body);
  // Checked before the other fields, since their layout depends on the version; it has a message
  // of its own.
  if (r.varint() != kFormatVersion) return std::string("The record's format is not known");
  RunRecord rec;
  rec.build = r.text(kMaxBuildIdLength);
  rec.runId = r.text(kMaxRunIdLength);
  // The bound covers only the upper end. A level, ship or screen side of 0 passes here and is
  // refused by the last check.
  rec.level = static_cast<int>(r.varint(20));
  rec.ship = static_cast<int>(r.varint(10));
  rec.seed = r.u64();
  rec.screenWidth = static_cast<int>(r.varint(kMaxScreenSide));
  rec.screenHeight = static_cast<int>(r.varint(kMaxScreenSide));
  rec.heldKeys = static_cast<std::uint32_t>(r.varint(0xffff));
  rec.ads.unattended = r.varint(1) == 1;
  rec.ads.interstitialClosableSeconds = r.f32(0.0f, 3600.0f);
  rec.ads.videoSeconds = r.f32(0.0f, 3600.0f);
  const std::uint64_t settingCount = r.varint(kMaxSettings);
  for (std::uint64_t i = 0; r.ok() && i < settingCount; ++i) {
    RunSetting s;
    s.key = r.text(kMaxText);
    const std::uint64_t flags = r.varint(3);
    s.text = (flags & 1u) != 0;
    if ((flags & 2u) != 0) s.value = r.text(kMaxText);
    rec.settings.push_back(std::move(s));
  }
  // Each run takes at least two bytes, so their count is bounded by what is left.
  const std::uint64_t runCount = r.varint(r.left() / 2);
  std::uint64_t frames = 0;
  double seconds = 0.0;
  std::vector<std::pair<std::uint64_t, float>> runs;
  for (std::uint64_t i = 0; r.ok() && i < runCount; ++i) {
    const std::uint64_t count = r.varint(kMaxFrames);
    const float step = stepOf(r.varint());
    frames += count;
    seconds += static_cast<double>(step) * static_cast<double>(count);
    // A run must hold at least one frame, and the negated range test also refuses a NaN step. The
    // totals are checked after each run, so a few bytes claiming huge counts are refused before
    // the steps are expanded.
    if (count == 0 || !(step >= 0.0f && step <= 1.0f) || frames > kMaxFrames ||
        seconds > kMaxRunSeconds) {
      return unreadable;
    }
    runs.push_back({count, step});
  }
  if (!r.ok()) return unreadable;
  // Reached only once the total is known to be within kMaxFrames, which limits this allocation.
  rec.frameSteps.reserve(frames);
  for (const auto& [count, step] : runs) rec.frameSteps.insert(rec.frameSteps.end(), count, step);
  // Each event takes at least two bytes.
  const std::uint64_t eventCount = r.varint(r.left() / 2);
  std::uint64_t frame = 0;
  for (std::uint64_t i = 0; r.ok() && i < eventCount; ++i) {
    frame += r.varint(frames);
    // Adds the gaps back up. An event may carry a frame equal to the number of steps, but not a
    // later one.
    if (frame > frames) return unreadable;
    rec.events.push_back({static_cast<std::uint32_t>(frame), readEvent(r)});
  }
  rec.winFrame = static_cast<std::uint32_t>(r.varint(kMaxFrames));
  for (std::uint8_t& b : rec.digest) b = r.byte();
  // Leftover bytes are refused as well as missing ones, and the win must fall exactly at the end
  // of the recorded steps.
  if (!r.atEnd() || rec.winFrame != frames || frames == 0 || rec.level < 1 || rec.ship < 1 ||
      rec.screenWidth < 1 || rec.screenHeight < 1 || !isRunId(rec.runId)) {
    return unreadable;
  }
  return rec;
}

}  // namespace level
