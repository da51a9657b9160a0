#include "engine/store/store_log_check.h"

#include <fmt/format.h>
#include <fmt/std.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace gm {

namespace {

constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kMagic = 0x377f0682;  // the low bit: checksums of big-endian words
constexpr std::uint32_t kFormat = 3007000;

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

std::uint32_t LittleEndian(const unsigned char* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) |
         std::uint32_t{p[0]};
}

// The log's running checksum: pairs of 32-bit words, each sum carried into the other.
struct Checksum {
  std::uint32_t first = 0, second = 0;
  bool bigEndian = true;

  void Add(const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
      const std::uint32_t a = bigEndian ? BigEndian(bytes + i) : LittleEndian(bytes + i);
      const std::uint32_t b = bigEndian ? BigEndian(bytes + i + 4) : LittleEndian(bytes + i + 4);
      first += a + second;
      second += b + first;
    }
  }
  bool Matches(const unsigned char* stored) const {
    return BigEndian(stored) == first && BigEndian(stored + 4) == second;
  }
};

std::size_t PageSize(std::uint32_t field) {
  const std::size_t size = field == 1 ? 65536 : field;
  if (size < 512 || size > 65536 || (size & (size - 1)) != 0) return 0;
  return size;
}

}  // namespace

std::optional<std::string> DamageInLog(const std::filesystem::path& log) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(log, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(log, error);
  if (error || size == 0) return std::nullopt;
  auto damaged = [&](const std::string& what) {
    return fmt::format("its log of recent changes ({}) {}: changes saved after it are lost", log,
                       what);
  };
  std::ifstream in(log, std::ios::binary);
  std::array<unsigned char, kHeaderBytes> header{};
  // SQLite writes the header whole before the first change, so a log is never shorter.
  if (size < kHeaderBytes || !in.read(reinterpret_cast<char*>(header.data()), kHeaderBytes)) {
    return damaged("has no whole header");
  }
  const std::uint32_t magic = BigEndian(header.data());
  Checksum sum;
  sum.bigEndian = (magic & 1) != 0;
  sum.Add(header.data(), 24);
  const std::size_t pageSize = PageSize(BigEndian(header.data() + 8));
  if ((magic & ~1u) != kMagic || BigEndian(header.data() + 4) != kFormat || pageSize == 0 ||
      !sum.Matches(header.data() + 24)) {
    return damaged("has a damaged header");
  }
  const std::uint32_t salt1 = BigEndian(header.data() + 16), salt2 = BigEndian(header.data() + 20);
  auto thisRound = [&](const unsigned char* frameHeader) {
    return BigEndian(frameHeader + 8) == salt1 && BigEndian(frameHeader + 12) == salt2;
  };
  const std::uintmax_t frameBytes = kFrameHeaderBytes + pageSize;
  // SQLite writes a frame's header, then its page. A kill may fall between the two, or inside a
  // write, which the system then ends at one of its own page boundaries: either way the cut
  // frame is of the change under way. A cut anywhere else is damage.
  const std::uintmax_t tail = (size - kHeaderBytes) % frameBytes;
  const auto systemPage = static_cast<std::uintmax_t>(sysconf(_SC_PAGESIZE));
  if (tail != 0 && tail != kFrameHeaderBytes && (systemPage == 0 || size % systemPage != 0)) {
    return damaged("was cut short");
  }
  std::vector<unsigned char> frame(frameBytes);
  std::uintmax_t at = kHeaderBytes;
  for (std::size_t n = 1; at + frameBytes <= size; at += frameBytes, ++n) {
    if (!in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frameBytes))) {
      return damaged("cannot be read");
    }
    if (thisRound(frame.data())) {
      sum.Add(frame.data(), 8);
      sum.Add(frame.data() + kFrameHeaderBytes, pageSize);
      if (sum.Matches(frame.data() + 16)) continue;
    }
    // The end of what SQLite reads. What follows may be left from an earlier round of the log
    // (other salts) or from a change never committed (no commit among its frames), and this
    // frame may be the last of the change a kill cut short (SQLite writes a frame's header,
    // then its page); a commit of this round after it is a change that SQLite would not read.
    for (std::uintmax_t later = at + frameBytes; later + frameBytes <= size; later += frameBytes) {
      if (!in.read(reinterpret_cast<char*>(frame.data()),
                   static_cast<std::streamsize>(frameBytes))) {
        break;
      }
      if (thisRound(frame.data()) && BigEndian(frame.data() + 4) != 0) {
        return damaged(fmt::format("is damaged at its frame {}", n));
      }
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace gm
