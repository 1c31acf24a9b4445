/*
 * Applies an operator chosen at run time to two values, either as a comparison or as a boolean
 * combination. Everything is static and keeps no state, so the timing conditions can store just
 * the operator and a limit.
 */
#pragma once
// The comparison and boolean operators of the timing conditions.

#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace HyperCasual {

class Calculator {
  public:
    // The numbers index the name tables in the source file. A new operator needs a case in
    // Calculate, an entry in both tables and a higher bound wherever 6 is written.
    enum class CompareOperation {
        Equal = 0,
        NotEqual = 1,
        Greater = 2,
        Less = 3,
        GreaterThanOrEqualTo = 4,
        LessThanOrEqualTo = 5
    };
    enum class BooleanOperation { And = 0, Or = 1, Xor = 2 };

    // The measured value on the left. An operation outside the enumeration logs and answers true.
    template <class A, class B>
    static bool Calculate(const A& value1, CompareOperation operation, const B& value2) {
        switch (operation) {
            case CompareOperation::Equal:
                return value1 == value2;
            case CompareOperation::NotEqual:
                // Written through == so that a compared type needs no != of its own.
                return !(value1 == value2);
            case CompareOperation::Greater:
                return value1 > value2;
            case CompareOperation::Less:
                return value1 < value2;
            case CompareOperation::GreaterThanOrEqualTo:
                return value1 >= value2;
            case CompareOperation::LessThanOrEqualTo:
                return value1 <= value2;
        }
        LogUnexpected(static_cast<int>(operation));
        return true;
    }
    // Chosen over the template by the operator's type, since scoped enumerations don't convert
    // into each other.
    static bool Calculate(bool value1, BooleanOperation operation, bool value2);

    static std::string ToShortString(CompareOperation operation);
    static std::string ToMarkString(CompareOperation operation);
    static const std::vector<std::string>& MarkStringListOfCompareOp();

  private:
    static void LogUnexpected(int operation);
};

}  // namespace HyperCasual
