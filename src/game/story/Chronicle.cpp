#include "game/story/Chronicle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "colony/SaveKeys.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/ShipYard.h"
#include "game/ledger/SourceManager.h"
#include "game/saving/ConversationProgress.h"
#include "game/saving/Settings.h"
#include "game/story/MainStoryManager.h"
#include "platform/ConversationPlayer.h"
#include "platform/ImageView.h"
#include "platform/LanguageSetting.h"
#include "platform/SaveStore.h"
#include "platform/SceneLoader.h"
#include "platform/SceneObject.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void Chronicle::CheckWiring() const {
    Wiring("Chronicle")
        .Needs("sourceManager", sourceManager)
        .Needs("buildingPanel", buildingPanel)
        .Needs("shipYard", shipYard)
        .Needs("mainStoryManager", mainStoryManager)
        .Needs("conversationPlayer", conversationPlayer)
        .Needs("conversationProgress", conversationProgress)
        .Needs("GameOverText", GameOverText)
        .Needs("EndScreen", EndScreen)
        .Needs("EndingNameText", EndingNameText)
        .Needs("EndText", EndText)
        .Check();
}

namespace {

std::string Number(float value) {
    // Most of the numbers are whole; "%g" writes those below a million as plain digits, and
    // formatting them by hand keeps a day's entry cheap. Minus zero keeps its sign below.
    const bool minusZero = value == 0.0f && std::signbit(value);
    if (value == std::trunc(value) && std::fabs(value) < 1e6f && !minusZero)
        return std::to_string(static_cast<long>(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// "{0}" and "{1}" in a text replaced by the values.
std::string Fill(std::string text, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        const auto at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), values[i]);
    }
    return text;
}

// The four last episodes of a language, ending 1 first.
std::array<const ConversationAsset*, 4> Endings(const MainStoryManager::Episodes& set) {
    return {set.Seventh1Episode, set.Seventh2Episode, set.Seventh3Episode, set.Seventh4Episode};
}

void AppendDay(std::string& text, const Chronicle::Day& d) {
    for (const float v : {d.day, d.hope, d.iron, d.water, d.oil, d.food}) {
        text += Number(v);
        text += ',';
    }
    // The balance last: an account written before it was kept reads as before.
    if (d.balance) {
        text += Number(*d.balance);
        text += ',';
    }
    text.back() = ';';
}

}  // namespace

std::string EncodeDays(const std::vector<Chronicle::Day>& days) {
    std::string text;
    for (const Chronicle::Day& d : days) AppendDay(text, d);
    return text;
}

std::vector<Chronicle::Day> DecodeDays(const std::string& text) {
    std::vector<Chronicle::Day> days;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        start = end + 1;
        float v[7];
        int n = 0;
        const char* p = entry.c_str();
        while (n < 7 && *p != '\0') {
            char* after = nullptr;
            v[n] = std::strtof(p, &after);
            if (after == p) break;
            ++n;
            p = after;
            if (*p == ',') ++p;
        }
        if (n < 6 || *p != '\0') continue;
        Chronicle::Day day{v[0], v[1], v[2], v[3], v[4], v[5], std::nullopt};
        if (n == 7) day.balance = v[6];
        days.push_back(day);
    }
    return days;
}

void Chronicle::Awake() {
    if (conversationPlayer == nullptr) return;
    // Listening from before the first start step: the colony's start can take the last
    // episode up again where it was.
    conversationPlayer->AddNodeListener([this](const ConversationNode&) {
        endingPlaying_ = EndingOf(conversationPlayer->Asset());
    });
    conversationPlayer->AddEndListener([this] {
        const int ending = endingPlaying_;
        endingPlaying_ = 0;
        // Only told to its end: a restore that breaks the episode off goes back to day 0.
        if (ending != 0 && conversationPlayer->ReachedEnd()) ShowEnding(ending);
    });
}

void Chronicle::Start() {
    Load();
    // A saved account of a later day than the game on screen belongs to an earlier game.
    if (!days_.empty() && days_.back().day > sourceManager->Time) {
        Restart();
        return;
    }
    lastChildLaw_ = sourceManager->childWorkers;
    lastTimeLaw_ = sourceManager->ExtraWorkTime;
    Note();
    // The end screen on show when the game closed shows again; one whose last line was on
    // screen, or whose close came before its screen was saved, shows now.
    const int onShow = services().store.GetInt(keys::ChronicleEndScreen);
    if (onShow >= 1 && onShow <= 4) {
        ShowEnding(onShow);
    } else if (const int owed = EndingOwed(); owed != 0) {
        ShowEnding(owed);
    }
}

int Chronicle::EndingOf(const ConversationAsset* asset) const {
    if (asset == nullptr || mainStoryManager == nullptr) return 0;
    for (const MainStoryManager::Episodes* set : {&mainStoryManager->Tr, &mainStoryManager->En}) {
        const auto endings = Endings(*set);
        for (int i = 0; i < 4; ++i)
            if (asset == endings[static_cast<std::size_t>(i)]) return i + 1;
    }
    return 0;
}

int Chronicle::EndingOwed() const {
    // Still being told: its close opens the screen.
    if (conversationPlayer != nullptr && conversationPlayer->IsPlaying()) return 0;
    if (conversationProgress == nullptr || mainStoryManager == nullptr) return 0;
    if (services().store.GetInt(keys::ChronicleEnding) != 0) return 0;
    for (const MainStoryManager::Episodes* set : {&mainStoryManager->Tr, &mainStoryManager->En}) {
        const auto endings = Endings(*set);
        for (int i = 0; i < 4; ++i) {
            const ConversationAsset* ending = endings[static_cast<std::size_t>(i)];
            if (ending != nullptr && conversationProgress->FinishedToday(*ending)) return i + 1;
        }
    }
    return 0;
}

void Chronicle::Update() {
    const SourceManager& s = *sourceManager;
    if (!days_.empty() && s.Time < days_.back().day) Restart();
    const int passed = (s.childWorkers == 1 && lastChildLaw_ != 1 ? 1 : 0) +
                       (s.ExtraWorkTime == 1 && lastTimeLaw_ != 1 ? 1 : 0);
    lastChildLaw_ = s.childWorkers;
    lastTimeLaw_ = s.ExtraWorkTime;
    if (passed > 0) {
        lawsPassed_ += passed;
        Save();
    }
    Note();

    const bool over = s.GameOverPnl != nullptr && s.GameOverPnl->ActiveSelf();
    if (over && !gameOverShown_) MarkLoss();
    gameOverShown_ = over;
}

Chronicle::Day Chronicle::Now() const {
    const SourceManager& s = *sourceManager;
    return {s.Time, s.Hope, s.iron, s.Water, s.Oil, s.Food, s.RichAndPoor};
}

void Chronicle::Note() {
    const Day now = Now();
    if (!days_.empty() && days_.back().day == now.day) {
        // The day's numbers as they stand at its end; written with the next day.
        days_.back() = now;
        return;
    }
    days_.push_back(now);
    Save();
}

void Chronicle::Restart() {
    days_.clear();
    closedText_.clear();
    closedDays_ = 0;
    lawsPassed_ = 0;
    lastChildLaw_ = sourceManager->childWorkers;
    lastTimeLaw_ = sourceManager->ExtraWorkTime;
    SaveStore& store = services().store;
    store.SetInt(keys::ChronicleEnding, 0);
    store.SetInt(keys::ChronicleEndScreen, 0);
    days_.push_back(Now());
    Save();
}

void Chronicle::Save() {
    // Only the last day still changes; the days before it are written out once, so a long
    // run does not spell its whole account again each day.
    while (closedDays_ + 1 < days_.size()) AppendDay(closedText_, days_[closedDays_++]);
    std::string text = closedText_;
    if (!days_.empty()) AppendDay(text, days_.back());
    SaveStore& store = services().store;
    store.SetString(keys::ChronicleDays, text);
    store.SetInt(keys::ChronicleLaws, lawsPassed_);
}

void Chronicle::Load() {
    const SaveStore& store = services().store;
    days_ = DecodeDays(store.GetString(keys::ChronicleDays));
    closedText_.clear();
    closedDays_ = 0;
    lawsPassed_ = store.GetInt(keys::ChronicleLaws);
}

float Chronicle::LowestHope() const {
    float lowest = sourceManager->Hope;
    for (const Day& d : days_) lowest = std::min(lowest, d.hope);
    // A last answer can take hope past zero; the lantern is simply out, as its bar shows.
    return std::max(lowest, 0.0f);
}

int Chronicle::ShipsSent() const {
    int sent = 0;
    for (const std::int32_t state : shipYard->ShipGittiMi) sent += state != 0 ? 1 : 0;
    return sent;
}

std::vector<int> Chronicle::CitiesVisited() const {
    std::vector<int> cities;
    for (std::size_t i = 0; i < shipYard->ShipGittiMi.size(); ++i)
        if (shipYard->ShipGittiMi[i] == 2) cities.push_back(static_cast<int>(i));
    return cities;
}

std::string Chronicle::Tell() const {
    const LanguageSetting& l = services().language;
    std::string cities;
    for (const int city : CitiesVisited()) {
        if (!cities.empty()) cities += ", ";
        cities += l.Text("city." + std::to_string(city));
    }
    if (cities.empty()) cities = l.Text("chronicle.none");
    std::string buildings;
    const std::int32_t built[2] = {buildingPanel->LimanİnşaEdildiMi,
                                   buildingPanel->ÜniversiteİnşaEdildiMi};
    for (int i = 0; i < 2; ++i) {
        if (built[i] != 2) continue;
        if (!buildings.empty()) buildings += ", ";
        buildings += l.Text("building." + std::to_string(i));
    }
    if (buildings.empty()) buildings = l.Text("chronicle.none");
    const int path = std::clamp(mainStoryManager->HangiYol, 0, 4);
    const std::vector<std::string> lines = {
        Fill(l.Text("chronicle.days"), {Number(sourceManager->Time)}),
        Fill(l.Text("chronicle.path"), {l.Text("path." + std::to_string(path))}),
        Fill(l.Text("chronicle.laws"), {std::to_string(lawsPassed_)}),
        Fill(l.Text("chronicle.ships"), {std::to_string(ShipsSent()), cities}),
        Fill(l.Text("chronicle.buildings"), {buildings}),
        Fill(l.Text("chronicle.lowestHope"), {Number(LowestHope())})};
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

void Chronicle::MarkLoss() {
    // The death whose sentence is on the panel.
    const int cause = sourceManager->FatalCause();
    if (cause != 0) services().store.SetInt(settings::LossMet(cause), 1);
    if (GameOverText != nullptr) GameOverText->SetText(Tell());
    FillChart(GameOverChart);
}

void Chronicle::ShowEnding(int ending) {
    if (ending < 1 || ending > 4) return;
    SaveStore& store = services().store;
    store.SetInt(settings::EndingMet(ending), 1);
    store.SetInt(keys::ChronicleEnding, ending);
    store.SetInt(keys::ChronicleEndScreen, ending);
    Note();
    if (EndingNameText != nullptr)
        EndingNameText->SetText(services().language.Text("ending." + std::to_string(ending)));
    if (EndText != nullptr) EndText->SetText(Tell());
    FillChart(EndChart);
    if (EndScreen != nullptr) EndScreen->SetActive(true);
}

void Chronicle::FillChart(const Chart& chart) const {
    if (days_.empty()) return;
    const Rect& area = chart.area;
    // Hope and the balance on their bars' scale; the four stocks share one, up to the
    // highest any of them reached, so that their lines compare.
    float stockTop = 1.0f;
    for (const Day& d : days_)
        for (const float v : {d.iron, d.water, d.oil, d.food}) stockTop = std::max(stockTop, v);
    const float scale[3] = {std::round(stockTop), std::round(stockTop / 2), 0};
    for (std::size_t k = 0; k < chart.stockScale.size() && k < 3; ++k)
        chart.stockScale[k]->SetText(SourceManager::FormatParaValue(scale[k]));
    const LanguageSetting& l = services().language;
    if (chart.firstDay != nullptr)
        chart.firstDay->SetText(Fill(l.Text("chart.day"), {Number(days_.front().day)}));
    if (chart.lastDay != nullptr)
        chart.lastDay->SetText(Fill(l.Text("chart.day"), {Number(days_.back().day)}));
    // Where each line ends, for its name.
    std::vector<std::pair<float, std::size_t>> ends;
    for (std::size_t line = 0; line < chart.dots.size() && line < 6; ++line) {
        const auto value = [line](const Day& d) -> std::optional<float> {
            if (line == 5) return d.balance;
            const float v[5] = {d.hope, d.iron, d.water, d.oil, d.food};
            return v[line];
        };
        const float top = line == 0 || line == 5 ? 100.0f : stockTop;
        const Vec2 size = line < chart.dotSizes.size() ? chart.dotSizes[line] : Vec2{10, 10};
        const std::vector<SceneObject*>& dots = chart.dots[line];
        std::optional<float> lastY;
        for (std::size_t k = 0; k < dots.size(); ++k) {
            const std::size_t at =
                dots.size() == 1 ? 0 : k * (days_.size() - 1) / (dots.size() - 1);
            const std::optional<float> v = value(days_[at]);
            // A day of an old account that did not keep the balance has no dot of it.
            dots[k]->SetActive(v.has_value());
            if (!v) continue;
            const float share = std::clamp(*v / top, 0.0f, 1.0f);
            const float x =
                area.x + area.w * (dots.size() == 1 ? 0.0f
                                                    : static_cast<float>(k) /
                                                          static_cast<float>(dots.size() - 1));
            const float y = area.y + area.h * (1.0f - share);
            dots[k]->SetRect(x - size.x / 2, y - size.y / 2, size.x, size.y);
            lastY = y;
        }
        if (line < chart.names.size()) {
            chart.names[line]->SetActive(lastY.has_value());
            if (lastY) ends.emplace_back(*lastY, line);
        }
    }
    // The names beside the lines' ends, top to bottom, pushed apart where ends meet and
    // kept inside the chart.
    std::sort(ends.begin(), ends.end());
    if (ends.empty()) return;
    const float height = chart.names.front()->LocalRect().h;
    const float gap = height + 4;
    std::vector<float> centres;
    for (const auto& end : ends)
        centres.push_back(centres.empty() ? end.first : std::max(end.first, centres.back() + gap));
    const float lowest = area.y + area.h + height / 2;
    float over = centres.back() - lowest;
    for (auto it = centres.rbegin(); it != centres.rend() && over > 0; ++it) {
        *it -= over;
        if (std::next(it) != centres.rend()) over = *std::next(it) - (*it - gap);
    }
    for (std::size_t i = 0; i < ends.size(); ++i) {
        SceneObject& words = *chart.names[ends[i].second];
        Rect at = words.LocalRect();
        at.y = std::max(area.y - height / 2, centres[i] - height / 2);
        words.SetRect(at);
    }
}

void Chronicle::PlayOn() {
    services().store.SetInt(keys::ChronicleEndScreen, 0);
    if (EndScreen != nullptr) EndScreen->SetActive(false);
}

void Chronicle::BeginAnew(const std::string& gameScene) {
    SaveStore& store = services().store;
    const std::string language = store.GetString(keys::LocalizationSetting);
    const settings::Kept kept = settings::Keep(store);
    store.DeleteAll();
    settings::PutBack(store, kept);
    store.SetString(keys::LocalizationSetting, language);
    store.SetInt(keys::FirstEnterTheGameMenu, 1);
    store.SetInt(keys::DilSeçildi, 1);
    store.Flush();
    services().loader.LoadScene(gameScene);
}

}  // namespace hope
