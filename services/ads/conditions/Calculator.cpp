/*
 * Combines booleans and names the comparison operators. The name tables are indexed by the number
 * of the enum value, so their order must follow CompareOperation. A value outside the enumerations
 * is logged, and then combining answers true while naming gives an empty text.
 */
#include "services/ads/conditions/Calculator.h"

namespace HyperCasual {

void Calculator::LogUnexpected(int operation) {
    engine::Debug::LogError("unexpected operation type " + std::to_string(operation));
}

bool Calculator::Calculate(bool value1, BooleanOperation operation, bool value2) {
    switch (operation) {
        case BooleanOperation::And:
            return value1 && value2;
        case BooleanOperation::Or:
            return value1 || value2;
        case BooleanOperation::Xor:
            return value1 != value2;
    }
    LogUnexpected(static_cast<int>(operation));
    return true;
}

std::string Calculator::ToShortString(CompareOperation operation) {
    static const char* names[] = {"EQ", "NOT", "GT", "LT", "GTE", "LTE"};
    // GreaterThanOrEqualTo is 4, which picks "GTE" here and ">=" in ToMarkString.
    const int i = static_cast<int>(operation);
    if (i >= 0 && i < 6) return names[i];
    LogUnexpected(i);
    return "";
}

std::string Calculator::ToMarkString(CompareOperation operation) {
    static const char* marks[] = {"==", "!=", ">", "<", ">=", "<="};
    const int i = static_cast<int>(operation);
    if (i >= 0 && i < 6) return marks[i];
    LogUnexpected(i);
    return "";
}

const std::vector<std::string>& Calculator::MarkStringListOfCompareOp() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> marks;
        // Entry i is the mark of the operation numbered i, so a position in this list casts
        // straight back to a CompareOperation. The list is built once, on first use.
        for (int i = 0; i < 6; ++i) marks.push_back(ToMarkString(static_cast<CompareOperation>(i)));
        return marks;
    }();
    return list;
}

}  // namespace HyperCasual
