/*
 * Reads the arguments in one pass into an Options value, or throws std::invalid_argument with a
 * message meant for the user. A flag with a value pulls it from the next argument through value()
 * or name(), which move the loop's index along; numbers then go through ParseSeed or ParseSeconds.
 * When an option with a value is repeated, the last one counts. Combinations are checked after the
 * loop, so the order of the flags makes no difference.
 */
#include "app/options.h"

#include <fmt/format.h>

#include <cstdlib>
#include <stdexcept>

namespace gm {

namespace {

std::uint64_t ParseSeed(const std::string& text) {
  char* end = nullptr;
  // strtoull does not clear errno, so an ERANGE left by an earlier call would make a good seed
  // fail.
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  // strtoull would accept "-1" and wrap it round to the largest value, hence the look at the first
  // character. "12x" is refused because the parse stops at the x, and 18446744073709551616, one
  // more than 64 bits hold, because of ERANGE.
  if (text.empty() || text[0] == '-' || *end != '\0' || errno == ERANGE) {
    throw std::invalid_argument(fmt::format("--seed needs a whole number, got \"{}\"", text));
  }
  return v;
}

double ParseSeconds(const std::string& flag, const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Written as a negation so that NaN, for which v >= 0 is false, is refused along with negative
  // numbers. Zero passes.
  if (text.empty() || *end != '\0' || !(v >= 0)) {
    throw std::invalid_argument(fmt::format("{} needs a number, got \"{}\"", flag, text));
  }
  return v;
}

}  // namespace

// Kept by hand: a flag added to ParseOptions has to be added here too.
const char* UsageText() {
  return "usage: gillmarsh [options]\n"
         "  --headless         no window and no audio device\n"
         "  --driver           automation driver: JSON requests on stdin, replies on stdout\n"
         "  --data DIR         data folder (default: the game's data/)\n"
         "  --save-dir DIR     folder of the save store (default: the user's data folder)\n"
         "  --seed N           seed of the random numbers\n"
         "  --scene NAME       first scene\n"
         "  --quit-after SECONDS  end the run after that much real time\n"
         "  --screenshot FILE  when the run ends, save its last frame as a PNG\n"
         "  --autoplay         a simple player plays as fast as it can (in the window,\n"
         "                     drawing every frame, unless --headless)\n"
         "  --minutes M        game minutes of --autoplay (default 15)\n"
         "  --player P         who plays --autoplay: simple (default) or weak (steers late,\n"
         "                     misses often)\n"
         "  --screenshots DIR  --autoplay saves a picture at each panel change\n"
         "  --store-journal FILE  write each step of each save to FILE as it happens\n"
         "                     (crash tests compare it with the store after a kill)\n"
         "  --first-frame-exit end once the first frame is drawn, printing when\n"
         "                     (\"first-frame-ns N\", the steady clock in nanoseconds)\n"
         "  --frame-log FILE   a line per frame: logic, physics and drawing times in us;\n"
         "                     headless runs then draw every frame\n"
         "  --verbose          write the diagnostic lines to stderr (otherwise only warnings)\n"
         "  --version          the version\n"
         "  --help             this text\n";
}

std::string VersionText() { return fmt::format("gillmarsh {}\n", GM_VERSION); }

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so it may be called only once per flag. In "--seed 7 --help" i goes
    // from 0 to 1 here, and the loop then steps to 2. The next argument is taken whatever it looks
    // like, even with a leading dash.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument(fmt::format("{} needs a value", a));
      return args[++i];
    };
    // An empty name would read as no option given: another save or data folder than the one
    // asked for, or a file written where nobody looks.
    auto name = [&]() -> const std::string& {
      // Although value() has moved i, a is still bound to the flag itself, so the message below
      // names the flag.
      const std::string& v = value();
      if (v.empty()) throw std::invalid_argument(fmt::format("{} needs a name, got \"\"", a));
      return v;
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--driver") {
      o.driver = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--data") {
      o.dataDir = name();
    } else if (a == "--save-dir") {
      o.saveDir = name();
    } else if (a == "--seed") {
      // Uses value() and not name(), since the number parsers refuse an empty text with a message
      // of their own.
      o.seed = ParseSeed(value());
    } else if (a == "--scene") {
      o.scene = name();
    } else if (a == "--quit-after") {
      o.quitAfter = ParseSeconds(a, value());
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--minutes") {
      o.autoplayMinutes = ParseSeconds(a, value());
    } else if (a == "--player") {
      const std::string who = value();
      // A misspelt player is refused here instead of passing for the simple one.
      if (who != "simple" && who != "weak") {
        throw std::invalid_argument(fmt::format("--player is simple or weak, not \"{}\"", who));
      }
      o.weakPlayer = who == "weak";
    } else if (a == "--screenshots") {
      o.screenshotDir = name();
    } else if (a == "--screenshot") {
      o.screenshot = name();
    } else if (a == "--store-journal") {
      o.storeJournal = name();
    } else if (a == "--frame-log") {
      o.frameLog = name();
    } else if (a == "--first-frame-exit") {
      o.firstFrameExit = true;
    } else {
      throw std::invalid_argument(fmt::format("unknown option \"{}\"", a));
    }
  }
  if (o.driver && !o.headless) throw std::invalid_argument("--driver needs --headless");
  if (o.autoplay && o.driver) throw std::invalid_argument("--autoplay cannot run with --driver");
  // main's driver branch does not use the frame log, so the file would hold nothing but its column
  // names.
  if (o.driver && !o.frameLog.empty()) {
    throw std::invalid_argument("--frame-log logs the frames of a run, not of --driver");
  }
  // That branch looks at neither option, and refusing them keeps a request from being dropped
  // without a word.
  if (o.driver && (o.firstFrameExit || !o.screenshot.empty())) {
    throw std::invalid_argument("--driver takes screenshots by request, not by option");
  }
  return o;
}

}  // namespace gm
