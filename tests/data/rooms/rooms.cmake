set(ROOMS low high)
set(ROOM_USES_low)
set(ROOM_USES_high low)
