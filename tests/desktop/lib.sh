# Helpers for the desktop-integration scripts; sourced after tests/e2e/lib.sh.

# The sizes of the icon a mapped window hands the window manager, one per line
# ("16x16"), from its _NET_WM_ICON property.
window_icon_sizes() {
    xprop -id "$(window_id "$1")" _NET_WM_ICON |
        sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p'
}

# Each of the program's two windows shows its own icon, drawn at 16, 32 and
# 48 pixels.
expect_window_icons() {
    local keys txt
    keys=$(window_icon_sizes "لوحة المفاتيح العربية" | sort -n | tr '\n' ' ')
    txt=$(window_icon_sizes "النص يظهر هنا" | sort -n | tr '\n' ' ')
    [ "$keys" = "16x16 32x32 48x48 " ] || fail "keyboard window icon sizes: '$keys'"
    [ "$txt" = "16x16 32x32 48x48 " ] || fail "text window icon sizes: '$txt'"
    [ "$(xprop -id "$(window_id "لوحة المفاتيح العربية")" _NET_WM_ICON)" != \
      "$(xprop -id "$(window_id "النص يظهر هنا")" _NET_WM_ICON)" ] ||
        fail "both windows show the same icon"
}
