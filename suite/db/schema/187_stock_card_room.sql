-- The stock card keeps the room of a movement in a column of its own; Remarks holds only a
-- return's reason.
ALTER TABLE INVENTORY..tbInvStockCard ADD COLUMN RoomID TEXT;
