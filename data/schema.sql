-- Workspace database of Nolk Editor.
--
-- Conventions the program relies on:
-- * numeric columns default to 0 and flag sets are 64-bit INTEGERs, so every
--   value from 0 to 4294967295 survives a store and a read;
-- * text columns may be NULL; every reader turns NULL into "";
-- * ID keys are AUTOINCREMENT: when a load is deleted its child rows are left
--   behind on purpose, and a reused key would silently hand them to the next
--   load created;
-- * the one-letter columns compared with literals match either case, because
--   some screens look for "R"/"M" where others store "r"/"m";
-- * every column rows are looked up by has an index, so a workspace holding
--   every zone of the MUD stays instant to browse.
-- * every table has an integer key: rows are told apart by it when the
--   history of actions records and undoes their changes. Where the rows had
--   none, "ID" INTEGER PRIMARY KEY names the rowid they always had, so no
--   value and no stored order changes; PRAGMA user_version says the layout;
-- Statements are separated by lines holding only ";".

CREATE TABLE "NolkEditor" (
  "ID" INTEGER PRIMARY KEY,
  "Version" TEXT
)
;
CREATE TABLE "Zona" (
  "ID" INTEGER PRIMARY KEY,
  "Number" INTEGER NOT NULL DEFAULT 0,
  "VnumLow" INTEGER DEFAULT 0,
  "VnumHigh" INTEGER DEFAULT 0,
  "Name" TEXT,
  "Author" TEXT,
  "Email" TEXT,
  "Difficulty" TEXT,
  "NDifficulty" INTEGER DEFAULT 0,
  "MobOutRange" INTEGER DEFAULT 0,
  "Max_Access_Lvl" INTEGER DEFAULT 0,
  "Civilized" INTEGER DEFAULT 0,
  "ResetTime" INTEGER DEFAULT 0,
  "ResetMode" INTEGER DEFAULT 0,
  "WldNum" INTEGER DEFAULT 0,
  "WldX" INTEGER DEFAULT 0,
  "WldY" INTEGER DEFAULT 0,
  "WldZ" INTEGER DEFAULT 0,
  "Corretto" INTEGER DEFAULT 0
)
;
CREATE UNIQUE INDEX "Zona_Number" ON "Zona" ("Number")
;
CREATE TABLE "Spell" (
  "ID" INTEGER PRIMARY KEY,
  "Numero" INTEGER DEFAULT 0,
  "Spell" TEXT,
  "Bacchetta" TEXT COLLATE NOCASE,
  "Bastone" TEXT COLLATE NOCASE,
  "Pergamena" TEXT COLLATE NOCASE,
  "Pozione" TEXT COLLATE NOCASE,
  "Unguento" TEXT COLLATE NOCASE
)
;
CREATE INDEX "Spell_Numero" ON "Spell" ("Numero")
;
CREATE TABLE "Room" (
  "ID" INTEGER PRIMARY KEY,
  "Vnum" INTEGER DEFAULT 0,
  "Zona" INTEGER DEFAULT 0,
  "Titolo" TEXT,
  "Descr" TEXT,
  "Sector" INTEGER DEFAULT 0,
  "RoomFlag" INTEGER DEFAULT 0,
  "RoomFlag2" INTEGER DEFAULT 0,
  "TlpOn" INTEGER DEFAULT 0,
  "tlpflag" INTEGER DEFAULT 0,
  "TlpTIme" INTEGER DEFAULT 0,
  "TlpVnum" INTEGER DEFAULT 0,
  "TlpCount" INTEGER DEFAULT 0,
  "RiverSpeed" INTEGER DEFAULT 0,
  "RiverDir" INTEGER DEFAULT 0,
  "tunnel" INTEGER DEFAULT 0,
  "Spec" INTEGER DEFAULT 0,
  "Param1" INTEGER DEFAULT 0,
  "Param2" INTEGER DEFAULT 0,
  "Param3" INTEGER DEFAULT 0,
  "Param4" INTEGER DEFAULT 0,
  "MUDprg" TEXT,
  "Note" TEXT,
  "Corretto" INTEGER DEFAULT 0
)
;
CREATE INDEX "Room_Vnum" ON "Room" ("Vnum")
;
CREATE INDEX "Room_Zona" ON "Room" ("Zona", "Vnum")
;
CREATE TABLE "RoomExit" (
  "ID" INTEGER PRIMARY KEY,
  "Vnum" INTEGER DEFAULT 0,
  "Dir" INTEGER DEFAULT 0,
  "VnumExit" INTEGER DEFAULT 0,
  "Normale" INTEGER DEFAULT 0,
  "DoorFlag" INTEGER DEFAULT 0,
  "VnumKey" INTEGER DEFAULT 0,
  "Keywords" TEXT,
  "Descr" TEXT,
  "Command" INTEGER DEFAULT 0,
  "WldNumber" INTEGER DEFAULT 0,
  "WldX" INTEGER DEFAULT 0,
  "WldY" INTEGER DEFAULT 0,
  "WldZ" INTEGER DEFAULT 0
)
;
CREATE INDEX "RoomExit_Vnum" ON "RoomExit" ("Vnum", "Dir")
;
CREATE INDEX "RoomExit_VnumExit" ON "RoomExit" ("VnumExit")
;
CREATE TABLE "RoomDescr" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Vnum" INTEGER DEFAULT 0,
  "Keywords" TEXT,
  "Testo" TEXT,
  "Tipo" TEXT COLLATE NOCASE
)
;
CREATE INDEX "RoomDescr_Vnum" ON "RoomDescr" ("Vnum")
;
CREATE TABLE "RoomSP" (
  "ID" INTEGER PRIMARY KEY,
  "Numero" INTEGER DEFAULT 0,
  "Nome" TEXT,
  "Descrizione" TEXT
)
;
CREATE INDEX "RoomSP_Numero" ON "RoomSP" ("Numero")
;
CREATE TABLE "Zona_Door" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "ZoneNumber" INTEGER DEFAULT 0,
  "RoomVnum" INTEGER DEFAULT 0,
  "Exit" INTEGER DEFAULT 0,
  "stato" INTEGER DEFAULT 0
)
;
CREATE INDEX "Zona_Door_ZoneNumber" ON "Zona_Door" ("ZoneNumber")
;
CREATE INDEX "Zona_Door_RoomVnum" ON "Zona_Door" ("RoomVnum", "Exit")
;
CREATE TABLE "Mob" (
  "ID" INTEGER PRIMARY KEY,
  "Vnum" INTEGER DEFAULT 0,
  "Zona" INTEGER DEFAULT 0,
  "Keywords" TEXT,
  "Short" TEXT,
  "Long" TEXT,
  "Descr" TEXT,
  "All" INTEGER DEFAULT 0,
  "Act1" INTEGER DEFAULT 0,
  "Act2" INTEGER DEFAULT 0,
  "Flag" INTEGER DEFAULT 0,
  "Flag2" INTEGER DEFAULT 0,
  "Res" INTEGER DEFAULT 0,
  "Imm" INTEGER DEFAULT 0,
  "Sus" INTEGER DEFAULT 0,
  "livello" INTEGER DEFAULT 0,
  "Attacchi" INTEGER DEFAULT 0,
  "Thac0" INTEGER DEFAULT 0,
  "AC" INTEGER DEFAULT 0,
  "HP" INTEGER DEFAULT 0,
  "Gold" INTEGER DEFAULT 0,
  "Exp" INTEGER DEFAULT 0,
  "Ndadi" INTEGER DEFAULT 0,
  "Fdadi" INTEGER DEFAULT 0,
  "Bdadi" INTEGER DEFAULT 0,
  "Race" INTEGER DEFAULT 0,
  "Sex" INTEGER DEFAULT 0,
  "Pos" INTEGER DEFAULT 0,
  "DefPos" INTEGER DEFAULT 0,
  "Rumor" INTEGER DEFAULT 0,
  "Vicino" TEXT,
  "Lontano" TEXT,
  "Clan" INTEGER DEFAULT 0,
  "Spec" INTEGER DEFAULT 0,
  "Param1" INTEGER DEFAULT 0,
  "Param2" INTEGER DEFAULT 0,
  "Param3" INTEGER DEFAULT 0,
  "Param4" INTEGER DEFAULT 0,
  "MUDprg" TEXT,
  "Corretto" INTEGER DEFAULT 0
)
;
CREATE INDEX "Mob_Vnum" ON "Mob" ("Vnum")
;
CREATE INDEX "Mob_Zona" ON "Mob" ("Zona", "Vnum")
;
CREATE TABLE "MobSP" (
  "ID" INTEGER PRIMARY KEY,
  "Numero" INTEGER DEFAULT 0,
  "Nome" TEXT,
  "Descrizione" TEXT
)
;
CREATE INDEX "MobSP_Numero" ON "MobSP" ("Numero")
;
CREATE TABLE "Zona_Mob" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "ZoneNumber" INTEGER DEFAULT 0,
  "RoomVnum" INTEGER DEFAULT 0,
  "MobVnum" INTEGER DEFAULT 0,
  "Max" INTEGER DEFAULT 0
)
;
CREATE INDEX "Zona_Mob_ZoneNumber" ON "Zona_Mob" ("ZoneNumber")
;
CREATE INDEX "Zona_Mob_RoomVnum" ON "Zona_Mob" ("RoomVnum")
;
CREATE INDEX "Zona_Mob_MobVnum" ON "Zona_Mob" ("MobVnum")
;
CREATE TABLE "Zona_Mob_Cmd" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "IDmob" INTEGER DEFAULT 0,
  "Cmd" TEXT COLLATE NOCASE,
  "ObjVnum" INTEGER DEFAULT 0,
  "EqPos" INTEGER DEFAULT 0,
  "Max" INTEGER DEFAULT 0,
  "quanti_parametri" INTEGER DEFAULT 0,
  "repop_percent" TEXT
)
;
CREATE INDEX "Zona_Mob_Cmd_IDmob" ON "Zona_Mob_Cmd" ("IDmob")
;
CREATE INDEX "Zona_Mob_Cmd_ObjVnum" ON "Zona_Mob_Cmd" ("ObjVnum")
;
CREATE TABLE "Zona_Mob_Chr" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "IDmob" INTEGER DEFAULT 0,
  "Cmd" TEXT COLLATE NOCASE,
  "Field" INTEGER DEFAULT 0,
  "Operator" INTEGER DEFAULT 0
)
;
CREATE INDEX "Zona_Mob_Chr_IDmob" ON "Zona_Mob_Chr" ("IDmob")
;
CREATE TABLE "Obj" (
  "ID" INTEGER PRIMARY KEY,
  "Vnum" INTEGER DEFAULT 0,
  "Zone" INTEGER DEFAULT 0,
  "Keywords" TEXT,
  "Short" TEXT,
  "Long" TEXT,
  "Action" TEXT,
  "Type" INTEGER DEFAULT 0,
  "Flag" INTEGER DEFAULT 0,
  "Proprieta2" INTEGER DEFAULT 0,
  "Wear" INTEGER DEFAULT 0,
  "Val1" INTEGER DEFAULT 0,
  "Val2" INTEGER DEFAULT 0,
  "Val3" INTEGER DEFAULT 0,
  "Val4" INTEGER DEFAULT 0,
  "Peso" INTEGER DEFAULT 0,
  "Tendenza_peso" INTEGER DEFAULT 0,
  "Costo" INTEGER DEFAULT 0,
  "Affitto" INTEGER DEFAULT 0,
  "LivelloMin" INTEGER DEFAULT 0,
  "LivelloMax" INTEGER DEFAULT 0,
  "Durata" INTEGER DEFAULT 0,
  "Sex" INTEGER DEFAULT 0,
  "TipoMetallo" INTEGER DEFAULT 0,
  "QuantitaMetallo" INTEGER DEFAULT 0,
  "Apply1" INTEGER DEFAULT 0,
  "Apply2" INTEGER DEFAULT 0,
  "Apply3" INTEGER DEFAULT 0,
  "Apply4" INTEGER DEFAULT 0,
  "Apply5" INTEGER DEFAULT 0,
  "Mod1" INTEGER DEFAULT 0,
  "Mod2" INTEGER DEFAULT 0,
  "Mod3" INTEGER DEFAULT 0,
  "Mod4" INTEGER DEFAULT 0,
  "Mod5" INTEGER DEFAULT 0,
  "SpecProc" INTEGER DEFAULT 0,
  "Param1" INTEGER DEFAULT 0,
  "Param2" INTEGER DEFAULT 0,
  "Param3" INTEGER DEFAULT 0,
  "Param4" INTEGER DEFAULT 0,
  "MUDprg" TEXT,
  "Corretto" INTEGER DEFAULT 0,
  "livello" INTEGER DEFAULT 0,
  "StatArmor" REAL DEFAULT 0,
  "StatDanno" REAL DEFAULT 0,
  "StatColpire" REAL DEFAULT 0
)
;
CREATE INDEX "Obj_Vnum" ON "Obj" ("Vnum")
;
CREATE INDEX "Obj_Zone" ON "Obj" ("Zone", "Vnum")
;
CREATE INDEX "Obj_Type" ON "Obj" ("Type")
;
CREATE TABLE "ObjDescr" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Vnum" INTEGER DEFAULT 0,
  "Keywords" TEXT,
  "Testo" TEXT,
  "Tipo" TEXT COLLATE NOCASE
)
;
CREATE INDEX "ObjDescr_Vnum" ON "ObjDescr" ("Vnum")
;
CREATE TABLE "ObjSP" (
  "ID" INTEGER PRIMARY KEY,
  "Numero" INTEGER DEFAULT 0,
  "Nome" TEXT,
  "Descrizione" TEXT
)
;
CREATE INDEX "ObjSP_Numero" ON "ObjSP" ("Numero")
;
CREATE TABLE "Zona_Obj" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "ZoneNumber" INTEGER DEFAULT 0,
  "ObjVnum" INTEGER DEFAULT 0,
  "RoomVnum" INTEGER DEFAULT 0,
  "Max" INTEGER DEFAULT 0,
  "MaxRoom" INTEGER DEFAULT 0,
  "quanti_parametri" INTEGER DEFAULT 0,
  "repop_percent" TEXT
)
;
CREATE INDEX "Zona_Obj_ZoneNumber" ON "Zona_Obj" ("ZoneNumber")
;
CREATE INDEX "Zona_Obj_RoomVnum" ON "Zona_Obj" ("RoomVnum")
;
CREATE INDEX "Zona_Obj_ObjVnum" ON "Zona_Obj" ("ObjVnum")
;
CREATE TABLE "Zona_Obj_Cmd" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "From" TEXT COLLATE NOCASE,
  "IDobj" INTEGER DEFAULT 0,
  "ObjVnum" INTEGER DEFAULT 0,
  "ContenitoreVnum" INTEGER DEFAULT 0,
  "Max" INTEGER DEFAULT 0,
  "quanti_parametri" INTEGER DEFAULT 0,
  "repop_percent" TEXT
)
;
CREATE INDEX "Zona_Obj_Cmd_IDobj" ON "Zona_Obj_Cmd" ("IDobj", "From")
;
CREATE INDEX "Zona_Obj_Cmd_ObjVnum" ON "Zona_Obj_Cmd" ("ObjVnum")
;
CREATE TABLE "Shop" (
  "ID" INTEGER PRIMARY KEY,
  "Vnum" INTEGER DEFAULT 0,
  "Zona" INTEGER DEFAULT 0,
  "Vendo0" INTEGER DEFAULT 0,
  "Vendo1" INTEGER DEFAULT 0,
  "Vendo2" INTEGER DEFAULT 0,
  "Vendo3" INTEGER DEFAULT 0,
  "Vendo4" INTEGER DEFAULT 0,
  "Compro0" INTEGER DEFAULT 0,
  "Compro1" INTEGER DEFAULT 0,
  "Compro2" INTEGER DEFAULT 0,
  "Compro3" INTEGER DEFAULT 0,
  "Compro4" INTEGER DEFAULT 0,
  "Magg" REAL DEFAULT 0,
  "Rid" REAL DEFAULT 0,
  "Messaggio0" TEXT,
  "Messaggio1" TEXT,
  "Messaggio2" TEXT,
  "Messaggio3" TEXT,
  "Messaggio4" TEXT,
  "Messaggio5" TEXT,
  "Messaggio6" TEXT,
  "Tempra1" INTEGER DEFAULT 0,
  "Tempra2" INTEGER DEFAULT 0,
  "VnumMob" INTEGER DEFAULT 0,
  "VnumRoom" INTEGER DEFAULT 0,
  "Open1" INTEGER DEFAULT 0,
  "Close1" INTEGER DEFAULT 0,
  "Open2" INTEGER DEFAULT 0,
  "Close2" INTEGER DEFAULT 0,
  "Inventario" INTEGER DEFAULT 0,
  "Corretto" INTEGER DEFAULT 0
)
;
CREATE INDEX "Shop_Vnum" ON "Shop" ("Vnum")
;
CREATE INDEX "Shop_Zona" ON "Shop" ("Zona", "Vnum")
;
-- The history of the builder's actions, newest last: each row is one action
-- with its Italian label and the changeset that undoes or redoes it.
-- "Annullata" marks the actions undone, which a redo puts back.
CREATE TABLE "Cronologia" (
  "ID" INTEGER PRIMARY KEY AUTOINCREMENT,
  "Quando" TEXT,
  "Etichetta" TEXT,
  "Annullata" INTEGER DEFAULT 0,
  "Dimensione" INTEGER DEFAULT 0,
  "Modifiche" BLOB
)
;
-- The bounds of the history are summed over this index at every action;
-- summed over the table they would read every changeset.
CREATE INDEX "Cronologia_Dimensione" ON "Cronologia" ("Dimensione")
;
-- The cells a builder chose for rooms on the zone map; they win over the
-- computed layout. Ours alone: never written to world files, carried in
-- .nolk files; a workspace of an earlier edition gets it on its first use.
CREATE TABLE "MappaPosizione" (
  "Vnum" INTEGER PRIMARY KEY,
  "X" INTEGER DEFAULT 0,
  "Y" INTEGER DEFAULT 0,
  "Livello" INTEGER DEFAULT 0
)
;
