-- A dozen films for a first look at the program.
INSERT INTO dvd (Nazev, Zanr, Zvuk, Zvuk2, Zvuk3, Bonusy, Rok, Jmenovka_DVD, Popiska_obalu, Popis, Herci, Pujceno) VALUES
('Čelisti', 'Thriller', 'CZ + další', '5.1', 'DD', '+', 1975, 'DVD 001', 'Krabička A1', 'Obří bílý žralok terorizuje letovisko Amity a náčelník policie Brody se rozhodne ho ulovit.', 'Roy Scheider, Robert Shaw, Richard Dreyfuss', NULL),
('Cesta', 'Drama', 'EN', '2.0 i 5.1', 'DD', '-', 2009, 'DVD 002', 'Krabička A1', 'Otec a syn putují zpustošenou Amerikou na jih k moři.', 'Viggo Mortensen, Kodi Smit-McPhee', 'Půjčeno Petrovi 3. 5.'),
('Ďábel nosí Pradu', 'Komedie', 'CZ', '5.1', 'DD', '+', 2006, 'DVD 003', 'Krabička A2', 'Mladá novinářka nastoupí jako asistentka obávané šéfredaktorky módního časopisu.', 'Meryl Streep, Anne Hathaway, Emily Blunt', NULL),
('Dům u jezera', 'Romantický', 'CZ', '5.1', 'DD', '-', 2006, 'DVD 004', 'Krabička A2', 'Lékařka a architekt si dopisují přes kouzelnou poštovní schránku, každý v jiném roce.', 'Keanu Reeves, Sandra Bullock', NULL),
('Hra', 'Thriller', 'CZ + další', '5.1', 'DTS', '+', 1997, 'DVD 005', 'Krabička A3', 'Bohatý bankéř dostane k narozeninám poukaz na hru, která mu obrátí život naruby.', 'Michael Douglas, Sean Penn', NULL),
('Chobotnice z druhého patra', 'Rodinný', 'CZ', '2.0', 'DD', '-', 1986, 'DVD 006', 'Krabička A3', 'Dvě děti najdou ve vaně chobotnici, která umí mluvit a plnit přání.', 'Jiří Sovák, Lucie Zedníčková, František Filipovský', 'U babičky'),
('Pelíšky', 'Komedie', 'CZ', '2.0', 'DD', '+', 1999, 'DVD 007', 'Krabička B1', 'Vánoce dvou pražských rodin na sklonku šedesátých let.', 'Miroslav Donutil, Jiří Kodet, Emília Vášáryová', NULL),
('Obecná škola', 'Rodinná komedie', 'CZ', '2.0', 'DD', '-', 1991, 'DVD 008', 'Krabička B1', 'Kluci z obecné školy dostanou nového učitele, válečného hrdinu Igora Hniličku.', 'Jan Tříska, Zdeněk Svěrák, Libuše Šafránková', NULL),
('Amadeus', 'Životopisný', 'CZ + další', '5.1', 'DD + DTS', '+', 1984, 'DVD 009', 'Krabička B2', 'Skladatel Salieri vzpomíná na génia, kterému záviděl celý život.', 'F. Murray Abraham, Tom Hulce', NULL),
('Pelíšky 2', 'Komedie', 'CZ', '5.1', 'DD', '-', 2009, 'DVD 010', 'Krabička B2', NULL, NULL, NULL),
('Vetřelec', 'SCI-FI', 'EN', '5.1', 'DTS', '+', 1979, 'DVD 011', 'Krabička C1', 'Posádka nákladní lodi Nostromo přijme na palubu smrtící organismus.', 'Sigourney Weaver, Tom Skerritt, John Hurt', NULL),
('Tenkrát na Západě', 'Western', 'CZ + další', '2.0 i 5.1', 'DD', '+', 1968, 'DVD 012', 'Krabička C1', 'Tajemný muž s harmonikou přijíždí do městečka, kde se staví železnice.', 'Henry Fonda, Charles Bronson, Claudia Cardinale', NULL);
