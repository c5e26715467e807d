/*
 * Holds a level's goals, limits, star scores, fruit set and panel grid as plain values.
 * visitFields hands a visitor each key together with the member itself, so the same list can serve
 * to fill the record or to read it, and a member the visitor leaves alone keeps its default.
 */
#pragma once

#include <string>
#include <vector>

namespace orchard {

// One fruit to collect: its kind and how many.
struct MissionType {
    std::string name;
    int amount = 0;

    template <class V> void visitFields(V& v) {
        v("name", name);
        v("amount", amount);
    }
};

// A level file as read. Member names are the file's keys, spelling included.
struct GP_ClassData {
    float timeGiven = 0.f;
    int move = 0;
    int score1 = 0;
    int score2 = 0;
    int score3 = 0;
    std::vector<MissionType> lstMissionFruitAmout;
    bool targetTime = false;
    bool targetMove = false;
    bool taregtScore = false;
    bool targetFruit = false;
    bool targetBug = false;
    bool targetBom = false;
    std::vector<std::string> loaiqua;
    // One count per worm kind; a kind past the end of the list has no worms.
    std::vector<int> soluongSau;
    int soluongBom = 0;
    // Indexes into the panel definitions; a negative entry leaves its cell's panel alone.
    std::vector<int> num;

    template <class V> void visitFields(V& v) {
        v("timeGiven", timeGiven);
        v("move", move);
        v("score1", score1);
        v("score2", score2);
        v("score3", score3);
        v("lstMissionFruitAmout", lstMissionFruitAmout);
        v("targetTime", targetTime);
        v("targetMove", targetMove);
        v("taregtScore", taregtScore);
        v("targetFruit", targetFruit);
        v("targetBug", targetBug);
        v("targetBom", targetBom);
        v("loaiqua", loaiqua);
        v("soluongSau", soluongSau);
        v("soluongBom", soluongBom);
        v("num", num);
    }
};

} // namespace orchard
