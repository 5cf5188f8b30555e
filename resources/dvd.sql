-- An empty DVD catalogue.
CREATE TABLE dvd (
  Nazev         VARCHAR(50) COLLATE CZECH,
  Zanr          VARCHAR(20) COLLATE CZECH,
  Zvuk          VARCHAR(10) COLLATE CZECH,
  Zvuk2         VARCHAR(10) COLLATE CZECH,
  Zvuk3         VARCHAR(10) COLLATE CZECH,
  Bonusy        VARCHAR(1)  COLLATE CZECH,
  Rok           SMALLINT,
  Jmenovka_DVD  VARCHAR(30) COLLATE CZECH,
  Popiska_obalu VARCHAR(30) COLLATE CZECH,
  Popis         TEXT COLLATE CZECH,
  Herci         TEXT COLLATE CZECH,
  Pujceno       TEXT COLLATE CZECH
);
