// Arabic keyboard — the digits the number keys write.
#pragma once

enum class DigitSystem { Western, ArabicIndic, Persian };
