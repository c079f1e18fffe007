// Arabic keyboard — where the keys write, for a helper that writes there too.
#pragma once

#include "sink/TextSink.h"

#include <QString>

#include <functional>
#include <optional>

class TypingElsewhere {
public:
    virtual ~TypingElsewhere() = default;
    // What the keys have typed into the focused window while it is another
    // program's (see TypedText); nothing while they write into our text box.
    virtual std::optional<QString> typedElsewhere() = 0;
    // `changed` runs whenever typedElsewhere() may have changed other than
    // through sink(): the user pressed a button or a key there.
    virtual void onChangedThere(std::function<void()> changed) = 0;
    // Where the keys write now.
    virtual TextSink &sink() = 0;
};
