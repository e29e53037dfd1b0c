/*
 * Keeps content that loaded without errors in a binary file, so that a later start with the same
 * files need not parse and check them again. ContentCache::Load names the file by a hash of the
 * content folder, the program and the format, tries that file, then the seed's, and otherwise runs
 * Content::Load and writes the result. Writer and Reader walk the same Fields templates, so the
 * order of writing and reading cannot drift apart. A member left out of its Fields would come back
 * with its default value on cached starts. Reader notes a failure instead of throwing, and Decode
 * then refuses the whole.
 */
#include "content/ContentCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/CacheFiles.h"

namespace hope {

namespace {

namespace fs = std::filesystem;

// Raised whenever the encoding of any part changes.
constexpr std::uint32_t kFormat = 4;
// Eight plain characters without a closing zero, so its uses must give the size.
constexpr char kMagic[8] = {'H', 'C', 'C', 'O', 'N', 'T', 'N', 'T'};

// Appends values to bytes in the machine's own number layout. Its calls take references that are
// not const, so that one Fields can serve Reader too.
class Writer {
  public:
    std::string bytes;

    void Raw(const void* data, std::size_t size) {
        bytes.append(static_cast<const char*>(data), size);
    }
    void operator()(std::uint32_t v) { Raw(&v, sizeof v); }
    void operator()(int v) { Raw(&v, sizeof v); }
    void operator()(float v) { Raw(&v, sizeof v); }
    // Widened to four bytes, which Reader takes back as a number before testing it against 0.
    void operator()(bool v) { operator()(std::uint32_t{v}); }
    // The length goes first: "abc" becomes a four-byte 3 and three characters, seven bytes in all.
    void operator()(std::string& s) {
        operator()(static_cast<std::uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
    template <class T>
    void operator()(std::vector<T>& list) {
        operator()(static_cast<std::uint32_t>(list.size()));
        // The Fields overloads stand further down; they are found when this template is used,
        // through the namespace Writer lives in.
        for (T& item : list) Fields(*this, item);
    }
    template <class V>
    void operator()(std::map<std::string, V>& map) {
        operator()(static_cast<std::uint32_t>(map.size()));
        for (auto& [key, value] : map) {
            // A map's keys are const and the string overload is not, so a copy is passed.
            std::string k = key;
            operator()(k);
            Fields(*this, value);
        }
    }
    // Enum calls Fail on whichever of the two it is given, so Writer needs one as well.
    void Fail() {}
    void operator()(ActionArgument& argument) {
        // The number of the variant's alternative goes before its value. Reader maps 0, 1 and 2 to
        // int, float and string by hand, so a change to the variant's order or types must be
        // followed there.
        operator()(static_cast<std::uint32_t>(argument.index()));
        std::visit([this](auto& v) { operator()(v); }, argument);
    }
};

// Reads back what Writer wrote. It points into the caller's bytes, which must outlive it. After
// the first failure further reads change nothing, so callers may read on and ask Ok once at the
// end.
class Reader {
  public:
    explicit Reader(const std::string& bytes) : at_(bytes.data()), end_(at_ + bytes.size()) {}
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == end_; }
    void Fail() { ok_ = false; }

    void Raw(void* data, std::size_t size) {
        // Compares with the bytes that are left, so the position never passes the end.
        if (!ok_ || static_cast<std::size_t>(end_ - at_) < size) {
            ok_ = false;
            return;
        }
        std::memcpy(data, at_, size);
        at_ += size;
    }
    void operator()(std::uint32_t& v) { Raw(&v, sizeof v); }
    void operator()(int& v) { Raw(&v, sizeof v); }
    void operator()(float& v) { Raw(&v, sizeof v); }
    void operator()(bool& v) {
        std::uint32_t u = 0;
        operator()(u);
        v = u != 0;
    }
    void operator()(std::string& s) {
        const std::uint32_t size = Count();
        if (!ok_) return;
        // Count has already made sure that this many bytes remain.
        s.assign(at_, size);
        at_ += size;
    }
    template <class T>
    void operator()(std::vector<T>& list) {
        const std::uint32_t size = Count();
        list.clear();
        // Each item is made with its defaults and then filled in place; the first failure ends the
        // loop.
        for (std::uint32_t i = 0; i < size && ok_; ++i) Fields(*this, list.emplace_back());
    }
    template <class V>
    void operator()(std::map<std::string, V>& map) {
        const std::uint32_t size = Count();
        map.clear();
        for (std::uint32_t i = 0; i < size && ok_; ++i) {
            std::string key;
            operator()(key);
            // The entry is made under its key first and its value is then read straight into it.
            Fields(*this, map[key]);
        }
    }
    void operator()(ActionArgument& argument) {
        std::uint32_t index = 0;
        operator()(index);
        if (index == 0) {
            int v = 0;
            operator()(v);
            argument = v;
        } else if (index == 1) {
            float v = 0;
            operator()(v);
            argument = v;
        } else if (index == 2) {
            std::string v;
            operator()(v);
            argument = std::move(v);
        } else {
            // No alternative has this number, so the bytes are damaged.
            ok_ = false;
        }
    }

  private:
    // A count that the remaining bytes could hold at one byte an item, so a damaged file
    // cannot ask for a vast allocation.
    std::uint32_t Count() {
        std::uint32_t size = 0;
        operator()(size);
        // With 40 bytes left, a count of 1000 is refused before a single item is made.
        if (size > static_cast<std::size_t>(end_ - at_)) ok_ = false;
        return ok_ ? size : 0;
    }

    const char* at_;
    const char* end_;
    // Goes from true to false and is never set back.
    bool ok_ = true;
};

// Every part of the content, field by field, in one order for writing and reading.
template <class A>
void Fields(A& a, std::string& s) {
    a(s);
}
// Lists and maps call Fields for each item, so plain values need an overload just as the structs
// do.
template <class A>
void Fields(A& a, int& v) {
    a(v);
}
template <class A>
void Fields(A& a, ActionArgument& v) {
    a(v);
}
template <class A>
void Fields(A& a, LocalizationTable::Entry& e) {
    a(e.turkish), a(e.english);
}
template <class A>
void Fields(A& a, LocalText& t) {
    a(t.turkish), a(t.english);
}
// The enums travel as their numbers; a number out of range marks the file damaged.
template <class A, class E>
void Enum(A& a, E& e, E last) {
    // In writing, v carries the number out; in reading, a(v) replaces it. last must be the enum's
    // highest value, so an enum that grows at its end needs its calls changed, or good files would
    // be taken for damaged.
    int v = static_cast<int>(e);
    a(v);
    if (v < 0 || v > static_cast<int>(last)) {
        a.Fail();
        v = 0;
    }
    e = static_cast<E>(v);
}
template <class A>
void Fields(A& a, CardPerson& p) {
    a(p.character);
    Enum(a, p.sex, Sex::Female);
    Enum(a, p.age, Age::Old);
    a(p.line), a(p.column);
}
template <class A>
void Fields(A& a, ContentPlace& p) {
    a(p.file), a(p.line), a(p.column);
}
template <class A>
void Fields(A& a, NamedAt& n) {
    a(n.name);
    Fields(a, n.place);
}
template <class A>
void Fields(A& a, FollowUp& f) {
    Fields(a, f.card);
    a(f.days);
}
template <class A>
void Fields(A& a, CardConditions& w) {
    a(w.firstDay), a(w.lastDay), a(w.paths), a(w.flags), a(w.notFlags), a(w.building), a(w.law),
        a(w.rich), a(w.present);
    // No count is written for the four bounds; both sides run the same fixed loop.
    for (int i = 0; i < 4; ++i) a(w.stockAtLeast[i]), a(w.stockAtMost[i]);
    a(w.hopeAtLeast), a(w.hopeAtMost), a(w.given);
    Fields(a, w.place);
}
template <class A>
void Fields(A& a, CardContent& c) {
    a(c.id), a(c.group), a(c.tag);
    Fields(a, c.speaker);
    Fields(a, c.person);
    Fields(a, c.request);
    // The options go without a count too, so on reading there must be as many of them as on
    // writing.
    for (CardOption& option : c.options) {
        Fields(a, option.text);
        CardEffects& e = option.effects;
        a(e.iron), a(e.water), a(e.oil), a(e.food), a(e.hope), a(e.richAndPoor), a(e.adults),
            a(e.children);
        a(option.sets), a(option.clears);
        Fields(a, option.followUp);
    }
    Fields(a, c.when);
    a(c.once), a(c.followUpOnly);
    Fields(a, c.place);
}
template <class A>
void Fields(A& a, CardDeckContent& d) {
    a(d.base), a(d.rich), a(d.childLabour), a(d.extraWork);
    a(d.settlersTr), a(d.settlersEn), a(d.financiersTr), a(d.financiersEn), a(d.hopeTr),
        a(d.hopeEn);
    Fields(a, d.notEnough);
    a(d.flags);
}
template <class A>
void Fields(A& a, ConversationAction& action) {
    a(action.name), a(action.arguments);
}
template <class A>
void Fields(A& a, ConversationChoice& c) {
    a(c.text), a(c.next), a(c.actions);
}
template <class A>
void Fields(A& a, ConversationNode& n) {
    a(n.label), a(n.speaker), a(n.text), a(n.next), a(n.choices), a(n.actions);
}
template <class A>
void Fields(A& a, ConversationAsset& c) {
    a(c.name), a(c.nodes), a(c.start);
}
template <class A>
void Fields(A& a, ConversationDeckUse& u) {
    a(u.action);
    Fields(a, u.name);
    a(u.days);
}
template <class A>
void Fields(A& a, ConversationPair& p) {
    a(p.id), a(p.kind), a(p.setsPath), a(p.bringsTheRich), a(p.place), a(p.deckUses);
    Fields(a, p.turkish);
    Fields(a, p.english);
}
template <class A>
void Fields(A& a, Picture& p) {
    a(p.name);
}
template <class A>
void Fields(A& a, Colour& c) {
    a(c.r), a(c.g), a(c.b), a(c.a);
}
template <class A>
void Fields(A& a, Vec2& v) {
    a(v.x), a(v.y);
}
template <class A>
void Fields(A& a, ParticleSettings& s) {
    a(s.rate), a(s.burst), a(s.lifetime), a(s.lifetimeSpread), a(s.speed), a(s.speedSpread),
        a(s.direction), a(s.spread);
    Fields(a, s.gravity);
    Fields(a, s.area);
    a(s.startSize), a(s.endSize);
    Fields(a, s.startColour);
    Fields(a, s.endColour);
    a(s.spin), a(s.rotation), a(s.rotationSpread);
    Fields(a, s.picture);
}
template <class A>
void Fields(A& a, LayerLook& l) {
    a(l.pictures), a(l.colours);
}
template <class A>
void Fields(A& a, PeopleLook& l) {
    Fields(a, l.skin), Fields(a, l.eyes), Fields(a, l.body), Fields(a, l.hair), Fields(a, l.beard),
        Fields(a, l.clothes);
}
template <class A>
void Fields(A& a, Character& c) {
    a(c.id);
    Fields(a, c.name);
    Enum(a, c.sex, Sex::Female);
    Enum(a, c.age, Age::Old);
    Fields(a, c.look);
}
template <class A>
void Fields(A& a, Leaving& l) {
    a(l.who), a(l.paths), a(l.day);
    Fields(a, l.place);
}
template <class A>
void Fields(A& a, Crowd& c) {
    Enum(a, c.sex, Sex::Female);
    Enum(a, c.age, Age::Old);
    Fields(a, c.look);
}
template <class A>
void Fields(A& a, Rect& r) {
    a(r.x), a(r.y), a(r.w), a(r.h);
}
template <class A>
void Fields(A& a, LayoutItem& item) {
    a(item.name);
    Fields(a, item.rect);
    Enum(a, item.anchor, LayoutAnchor::Bottom);
    a(item.picture), a(item.text), a(item.size);
    Fields(a, item.step);
    a(item.count), a(item.line), a(item.column);
}
template <class A>
void Fields(A& a, Content::Deed& d) {
    a(d.stage), a(d.done), a(d.turkish), a(d.english);
}
template <class A>
void Fields(A& a, ScreenLayout& s) {
    a(s.file), a(s.items);
}
template <class A>
void Fields(A& a, Content& c) {
    // dir is not written: it belongs to the folder of this start, and Decode keeps the caller's.
    a(c.texts.entries);
    Fields(a, c.deck);
    a(c.people.characters), a(c.people.crowds), a(c.people.leaves);
    a(c.conversations.byId);
    StudioLinks& l = c.links;
    a(l.tiktok), a(l.youtube), a(l.instagram), a(l.twitter), a(l.facebook), a(l.discord);
    a(c.intro.turkish), a(c.intro.english), a(c.intro.pictures);
    a(c.effects);
    a(c.tasks.turkish), a(c.tasks.english), a(c.tasks.deeds);
    a(c.layouts.screens);
}

// The program that writes the cache decides what it means: a rebuilt game may check
// content differently, so its cache is not the last build's.
std::uint64_t ProgramIdentity() {
    // Returns 0 when the program cannot be identified, and ContentKey then gives no key.
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return 0;
    const auto size = fs::file_size(exe, ec);
    if (ec) return 0;
    const auto written = fs::last_write_time(exe, ec);
    if (ec) return 0;
    // The write time tells two builds of equal size apart. A program file that was merely touched
    // counts as new as well, which costs one full load.
    const std::int64_t parts[2] = {static_cast<std::int64_t>(size),
                                   static_cast<std::int64_t>(written.time_since_epoch().count())};
    return HashBytes({reinterpret_cast<const char*>(parts), sizeof parts});
}

// Every file of the content: its name and size, and for YAML its bytes. Pictures and
// sounds are only checked for being there, so their bytes do not matter here.
bool ContentKey(const fs::path& dir, std::uint64_t& key) {
    // Without knowing the program, a cache could outlive the checks that made it.
    const std::uint64_t program = ProgramIdentity();
    if (program == 0) return false;
    std::error_code ec;
    std::vector<std::pair<std::string, fs::path>> files;
    // A failed step ends the walk, and the error code is looked at after the loop, so a folder
    // read only in part gets no key.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // The walk's paths all start with dir: their names below it need no look at the
            // disk (fs::relative would resolve every part of every path).
            files.emplace_back(it->path().lexically_relative(dir).generic_string(), it->path());
        }
    }
    if (ec || files.empty()) return false;
    // A folder's files come in no promised order; unsorted, the same content could get different
    // keys.
    std::sort(files.begin(), files.end());
    const std::string header = std::string(kMagic, sizeof kMagic) + std::to_string(kFormat) + " " +
                               HOPE_VERSION + " " + std::to_string(program);
    std::uint64_t h = HashBytes(header);
    for (const auto& [name, path] : files) {
        const std::uint64_t size = fs::file_size(path, ec);
        if (ec) return false;
        // The line breaks keep name and size apart: without them "a1" of 2 bytes and "a" of 12
        // bytes would both add "a12". Each hash is fed into the next, so every earlier file counts
        // in the result.
        h = HashBytes(name + '\n' + std::to_string(size) + '\n', h);
        if (path.extension() == ".yaml") {
            std::string bytes;
            // Without a key nothing is cached, and Content::Load is left to read the folder and
            // report what it finds.
            if (!ReadWholeFile(path, bytes)) return false;
            h = HashBytes(bytes, h);
        }
    }
    key = h;
    return true;
}

}  // namespace

std::string ContentCache::Encode(const Content& content) {
    Writer w;
    w.Raw(kMagic, sizeof kMagic);
    w(kFormat);
    // The writer takes its parts by reference for symmetry with the reader; it changes none.
    Fields(w, const_cast<Content&>(content));
    // bytes is a member, not a local, so without the move it would be copied.
    return std::move(w.bytes);
}

// dir is read from out and everything else is replaced. On failure out is left untouched, since
// the parts are read into a local Content first.
bool ContentCache::Decode(const std::string& bytes, Content& out) {
    Reader r(bytes);
    char magic[sizeof kMagic] = {};
    r.Raw(magic, sizeof magic);
    std::uint32_t format = 0;
    r(format);
    // Checked before the parts, because bytes of another format would be read as the wrong fields.
    if (!r.Ok() || std::memcmp(magic, kMagic, sizeof kMagic) != 0 || format != kFormat) {
        return false;
    }
    Content content;
    Fields(r, content);
    // Bytes left over mean that writer and reader disagree on the layout, so they count as damage
    // too.
    if (!r.Ok() || !r.AtEnd()) return false;
    content.dir = out.dir;
    out = std::move(content);
    return true;
}

namespace {

// A few contents are kept (the game's, a second checkout's, a modder's folder), so that
// switching between them does not read all of one again at every start; the least
// recently used, and the files of earlier builds, go.
constexpr std::size_t kContentsKept = 4;

// Works by write time, which ContentCache::Load renews whenever it uses a kept file.
void KeepTheLatest(const fs::path& cacheDir) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> kept;
    for (fs::directory_iterator it(cacheDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Only files named the way FileFor names them are counted or removed; anything else in the
        // folder stays.
        if (name.rfind("content-", 0) != 0 || it->path().extension() != ".bin") continue;
        std::error_code timeError;
        // If the time cannot be read, the call gives the earliest possible one, so such a file is
        // among the first to go.
        kept.emplace_back(fs::last_write_time(it->path(), timeError), it->path());
    }
    if (kept.size() <= kContentsKept) return;
    std::sort(kept.begin(), kept.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // With the newest first, six files mean that those at 4 and 5 are removed. A file that cannot
    // be removed is passed over.
    for (std::size_t i = kContentsKept; i < kept.size(); ++i) fs::remove(kept[i].second, ec);
}

}  // namespace

// An empty path means that this start neither reads nor writes a cache.
fs::path ContentCache::FileFor(const fs::path& dir, const fs::path& cacheDir) {
    std::uint64_t key = 0;
    if (cacheDir.empty() || !ContentKey(dir, key)) return {};
    return cacheDir / ("content-" + HexOf(key) + ".bin");
}

namespace {

// The file's last eight bytes are the hash of the rest: a torn or damaged file is never
// read as content.
bool ReadKept(const fs::path& file, Content& content) {
    std::string bytes;
    // Eight bytes or fewer would hold the hash and no content.
    if (!ReadWholeFile(file, bytes) || bytes.size() <= sizeof(std::uint64_t)) return false;
    std::uint64_t stored = 0;
    const std::size_t body = bytes.size() - sizeof stored;
    // Copied out, because the hash may begin at any address and not only at one fit for a 64-bit
    // number.
    std::memcpy(&stored, bytes.data() + body, sizeof stored);
    bytes.resize(body);
    // The hash is compared first, so Decode only sees bytes that are as they were written.
    return stored == HashBytes(bytes) && ContentCache::Decode(bytes, content);
}

}  // namespace

Content ContentCache::Load(const fs::path& dir, ContentErrors& errors, const fs::path& cacheDir,
                           const fs::path& seedDir) {
    const fs::path file = FileFor(dir, cacheDir);
    if (!file.empty()) {
        Content content;
        content.dir = dir;
        if (ReadKept(file, content)) {
            // Used now: the last to go when the cache makes room.
            std::error_code ec;
            // A failure is ignored: the content is already read, and the file only looks older
            // than it is.
            fs::last_write_time(file, fs::file_time_type::clock::now(), ec);
            return content;
        }
        // The seed is named as the cache names the same content: it holds exactly this
        // content checked, or nothing that is read.
        const fs::path seed = seedDir.empty() ? seedDir : seedDir / file.filename();
        // A seed is read where it lies and not copied into the cache, so the next start comes this
        // way again.
        if (!seed.empty() && ReadKept(seed, content)) return content;
    }
    // The list may already hold errors from elsewhere; only those added by this load matter.
    const std::size_t before = errors.Count();
    Content content = Content::Load(dir, errors);
    // Content with errors is not kept, so the next start checks it again and reports the same
    // faults.
    if (!file.empty() && errors.Count() == before) {
        std::string bytes = Encode(content);
        const std::uint64_t hash = HashBytes(bytes);
        bytes.append(reinterpret_cast<const char*>(&hash), sizeof hash);
        // Old files go only once the new one is written. If writing fails, the content is still
        // returned and the next start does a full load.
        if (WriteFileAtomically(file, bytes)) KeepTheLatest(cacheDir);
    }
    return content;
}

}  // namespace hope
