# The dynamic linker looks every symbol up in load order, and an executable's
# libraries load in the order it names them. Most of what it binds at
# start-up is Qt's or the C++ runtime's, so a program names those first and
# the X libraries of its own code after them.
function(arabickb_link_qt_first target)
    target_link_libraries(${target} PRIVATE
        -Wl,--push-state,--no-as-needed
        $<TARGET_LINKER_FILE:Qt6::Widgets> $<TARGET_LINKER_FILE:Qt6::Gui>
        $<TARGET_LINKER_FILE:Qt6::Core> -lstdc++
        -Wl,--pop-state)
endfunction()
