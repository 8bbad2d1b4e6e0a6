// The JSON mappings of the records declared in this folder's headers.
#include "game/Scripts/Excel/Config/AnimalConfig.h"
#include "game/Scripts/Excel/Config/BallsConfig.h"
#include "game/Scripts/Excel/Config/BuildingsConfig.h"
#include "game/Scripts/Excel/Config/NaturesConfig.h"
#include "game/Scripts/Excel/Config/PropsConfig.h"
#include "game/Scripts/Excel/Config/VehiclesConfig.h"

#include "engine/resources/JsonMath.h"
#include "engine/resources/JsonRecord.h"

namespace game {

// The loader reads a row through these mappings, so a field added to a row struct also has to be
// listed here to be filled from the table. All six lists match, which is why one template and one
// error text can serve every table.
ENGINE_JSON_RECORD(AnimalConfig, ModelID, ModelName, IncreaseRadius)
ENGINE_JSON_RECORD(BallsConfig, ModelID, ModelName, IncreaseRadius)
ENGINE_JSON_RECORD(BuildingsConfig, ModelID, ModelName, IncreaseRadius)
ENGINE_JSON_RECORD(NaturesConfig, ModelID, ModelName, IncreaseRadius)
ENGINE_JSON_RECORD(PropsConfig, ModelID, ModelName, IncreaseRadius)
ENGINE_JSON_RECORD(VehiclesConfig, ModelID, ModelName, IncreaseRadius)

}  // namespace game
