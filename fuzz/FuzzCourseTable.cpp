// One course table loader (chosen by FUZZ_TABLE at build time): any text gives a table the course can use,
// with errors logged, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/course/EnvironmentLoader.h"
#include "content/course/SpawnerTableLoader.h"
#include "content/course/StageTableLoader.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetEchoToStderr(false);
    // The loaders look templates up among the registered ones; none are, so every one is "missing".
    static engine::Runtime runtime;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
#if FUZZ_TABLE == 1
    const auto stage = content::StageTableLoader::ParseStageTable(text, "fuzz");
    for (const auto& level : stage->levelList)
        if (!level.levelTable) std::abort();
#elif FUZZ_TABLE == 2
    const auto enemies = content::StageTableLoader::ParseEnemyTable(text, "fuzz");
    for (const auto& info : enemies->infoList)
        for (const auto& texture : info.colorVariationList)
            if (!texture) std::abort();
#elif FUZZ_TABLE == 3
    const auto pool = content::SpawnerTableLoader::Parse(text, "fuzz");
    for (const auto& info : pool->infoList)
        if (!info.templateObject) std::abort();  // a kind without a template is left out
#elif FUZZ_TABLE == 4
    const auto env = content::EnvironmentLoader::Parse(text, "fuzz");
    if (env->ColorCount() < 1) std::abort();  // the world always wears at least one schema
#else
#error "FUZZ_TABLE names the table: 1 stage, 2 enemy, 3 spawner, 4 environment"
#endif
    return 0;
}
