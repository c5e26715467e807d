/*
 * Draws level summaries as one SVG text with two panels, score boxes above and win rates below,
 * that share the same columns. playChart opens the picture, lets scoreBoxes and winRates append to
 * its one stream, then closes it. SVG paints in writing order, so what must stay visible is
 * written last. Its y grows downwards, so both panels turn their values upside down.
 */
#include "sim/PlayChart.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace orchard {

namespace {

constexpr double left = 60.0;
constexpr double slot = 36.0;
constexpr double scoreTop = 56.0;
constexpr double scoreHeight = 200.0;
constexpr double winTop = 306.0;
constexpr double winHeight = 140.0;
// Wide enough for the titles however few levels there are.
constexpr double narrowest = 420.0;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

double centreOf(size_t index) {
    // Level 0 is centred at 60 + 36 * 0.5 = 78 and level 1 at 114. Both panels place their levels
    // by this, which keeps them aligned.
    return left + slot * (static_cast<double>(index) + 0.5);
}

long long highestScore(const std::vector<LevelSummary>& levels) {
    // Starting at 1 keeps scoreBoxes from dividing by zero when there are no levels or the scores
    // are 0. The 90th percentile is enough, as the whiskers end there.
    long long highest = 1;
    for (const LevelSummary& level : levels) {
        highest = std::max(highest, percentile(level.scores, 90));
    }
    return highest;
}

void line(std::ostringstream& svg, double x1, double y1, double x2, double y2, const char* colour) {
    svg << "<line x1=\"" << number(x1) << "\" y1=\"" << number(y1) << "\" x2=\"" << number(x2) << "\" y2=\""
        << number(y2) << "\" stroke=\"" << colour << "\"/>\n";
}

void text(std::ostringstream& svg, double x, double y, const std::string& words, const char* anchor) {
    svg << "<text x=\"" << number(x) << "\" y=\"" << number(y) << "\" text-anchor=\"" << anchor << "\">"
        << words << "</text>\n";
}

void scoreBoxes(std::ostringstream& svg, const std::vector<LevelSummary>& levels) {
    const double top = static_cast<double>(highestScore(levels));
    // With a top of 1000, a score of 0 lands at y 256, 500 at 156 and 1000 at 56.
    auto y = [top](long long score) {
        return scoreTop + scoreHeight * (1.0 - static_cast<double>(score) / top);
    };
    text(svg, left - 6, scoreTop + 4, std::to_string(static_cast<long long>(top)), "end");
    text(svg, left - 6, scoreTop + scoreHeight + 4, "0", "end");
    text(svg, left, scoreTop - 12, "score: 10th, 25th, 50th, 75th, 90th percentile", "start");
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::vector<long long>& scores = levels[i].scores;
        const double x = centreOf(i);
        line(svg, x, y(percentile(scores, 10)), x, y(percentile(scores, 90)), "#555");
        // The 25th percentile lies lower in the picture, so its y is the larger one and the box's
        // height is not negative.
        const double boxTop = y(percentile(scores, 75));
        svg << "<rect x=\"" << number(x - slot / 4) << "\" y=\"" << number(boxTop) << "\" width=\""
            << number(slot / 2) << "\" height=\"" << number(y(percentile(scores, 25)) - boxTop)
            << "\" fill=\"#f4b860\" stroke=\"#555\"/>\n";
        // Drawn after the box, whose fill would otherwise hide the median.
        line(svg, x - slot / 4, y(percentile(scores, 50)), x + slot / 4, y(percentile(scores, 50)), "#222");
    }
}

void winRates(std::ostringstream& svg, const std::vector<LevelSummary>& levels) {
    auto y = [](double rate) { return winTop + winHeight * (1.0 - rate); };
    text(svg, left - 6, winTop + 4, "100 %", "end");
    text(svg, left - 6, winTop + winHeight + 4, "0 %", "end");
    text(svg, left, winTop - 12, "win rate with its 95 % interval", "start");
    line(svg, left, y(0.5), left + slot * static_cast<double>(levels.size()), y(0.5), "#ddd");
    std::string points;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Share& wins = levels[i].wins;
        line(svg, centreOf(i), y(wins.low), centreOf(i), y(wins.high), "#7a9");
        // A space parts the points, with none before the first.
        points += i ? " " : "";
        points += number(centreOf(i)) + "," + number(y(wins.rate()));
        text(svg, centreOf(i), winTop + winHeight + 18, std::to_string(levels[i].level), "middle");
    }
    svg << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"#2a7\" stroke-width=\"2\"/>\n";
}

} // namespace

std::string playChart(const std::vector<LevelSummary>& levels, const std::string& title) {
    // Nine levels need 60 + 324 + 20 = 404 and get the minimum of 420; ten get 440.
    const double width = std::max(narrowest, left + slot * static_cast<double>(levels.size()) + 20);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width)
        << "\" height=\"490\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    text(svg, left, 18, title, "start");
    scoreBoxes(svg, levels);
    winRates(svg, levels);
    text(svg, left + slot * static_cast<double>(levels.size()) / 2, 482, "level", "middle");
    svg << "</svg>\n";
    return svg.str();
}

} // namespace orchard
