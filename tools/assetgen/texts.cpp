// The default story and help scroll texts of a new project, in English and
// Czech: one story section per episode and an ending, and one scroll per
// shipped level. The generator wraps the paragraphs into book lines; the
// Czech texts are UTF-8 here and stored in code page 1250.
#include "tools/assetgen/texts.h"

namespace gen {

// Paragraphs of each section; an empty string is an empty line.
const StorySection kStoryEn[kStorySections] = {
    {"Episode 1: The jungle gate", 1,
     {"Deep in the rain forest stands the old research station that everyone calls the LAB. Its founder, "
      "professor Kazbrik, vanished there ten years ago together with his notes.",
      "",
      "Three young explorers have found the overgrown gate. Behind it lie halls full of heavy stones, "
      "rusty levers and ladders, and every hall is locked until all three of them reach its exit.",
      "", "Parrots scream in the treetops. Nobody has opened this door for a long time."},
     kBookPictureHalls,
     {"The first halls are a school. The explorers learn to climb ladders, to walk along ropes, to push "
      "heavy stones up to high walls and to let round ones roll into deep pits. A fall of three cells "
      "is safe; a fall of four is not.",
      "",
      "In every hall a scroll in the professor's hand lies on the floor. Walk over it to read his "
      "advice; F1 shows it again.",
      "", "Beyond the last hall a teleport hums in the dark."}},
    {"Episode 2: The bat caves", 6,
     {"Under the station the corridors turn into caves. Every step echoes, and thousands of bats hang "
      "from the ceiling.",
      "",
      "Down here the professor's machines are still at work: platforms slide out of the rock, lift "
      "cabins hum in their shafts, belts, cranes and carts move stones, and shooters guard the "
      "passages.",
      "",
      "On a wall the explorers find the professor's first sign: an arrow scratched into the rock and the "
      "words \"keep the stones moving\"."},
     kBookPictureSign,
     {"So they do. A crane lifts a stone out of a low tunnel, a magnet drops one as a step, and a cart "
      "rolls one under a ceiling plate. A stone pushed ahead stops the shooters' shots, and a barrier "
      "falls silent when its switch is thrown.",
      "",
      "In the last cave one lever starts a whole chain of machines: cabin, belt and plate. Behind its "
      "gate a cold draught blows from above. It is the way out of the caves, and fresh footprints lead "
      "there."}},
    {"Episode 3: Night shift", 2,
     {"When the explorers climb out of the caves, the sky is dark. The night lamps of the laboratory are "
      "still burning, powered by a generator that nobody has switched off.",
      "",
      "In the control room they find a diary. Its pages speak of an experiment with teleports that the "
      "professor never dared to finish."}},
    {"Episode 4: The eastern garden", 4,
     {"The eastern wing was built as a quiet garden with ponds, bridges and cherry trees. Even here, "
      "pressure plates hide under the moss and gates close behind every careless step.",
      "", "The explorers learn to wait, to think, and to move only when the way is clear."}},
    {"Episode 5: The deep halls", 0,
     {"A lift cabin takes them down into the deep halls. The walls are old and some of them crumble "
      "under the feet.",
      "",
      "Sliding platforms still run on their tracks, as if the LAB were waiting for its workers to come "
      "back from lunch."}},
    {"Episode 6: The archive", 0,
     {"Long rows of shelves fill the archive. Every box holds drawings of machines: magnets, cranes, "
      "conveyor belts and shooters that guard the lower floors.",
      "",
      "One drawing shows the whole station from above. In its centre there is a room with no door, "
      "marked only with the letter X."}},
    {"Episode 7: The ruins", 0,
     {"Part of the station collapsed long ago. Grey dust covers broken towers and the sky above them "
      "is the colour of ash.",
      "",
      "Among the ruins the explorers find the professor's old helmet. He was here, and he went on, "
      "towards the mountain."}},
    {"Episode 8: The volcano", 3,
     {"The LAB was built on the slope of a sleeping volcano, and the volcano is waking up. The ground "
      "shakes, stones roll, and the crater glows above the last laboratories.",
      "", "There is no way back now. The explorers tie their ropes and keep climbing."}},
    {"Episode 9: The lava works", 0,
     {"Rivers of lava flow under the iron bridges of the lava works. The professor used their heat to "
      "power the great teleport.",
      "",
      "Every earthquake opens new cracks in the walls. The explorers must hurry before the works fall "
      "apart."}},
    {"Episode 10: Room X", 0,
     {"Behind the lava works lies the heart of the station: room X. Here all the machines of the LAB "
      "meet, and here the final puzzles wait.",
      "", "The explorers can hear a faint knocking from behind the last gate."}},
    {"The end", 5,
     {"The last gate opens. In room X sits professor Kazbrik, older, thinner, but alive. For ten years "
      "he has been locked inside his own greatest experiment.",
      "",
      "Together they walk out through the halls that the explorers opened one by one, up to the jungle "
      "gate and into the sunlight.",
      "", "The LAB is quiet again. But the professor is already drawing a new plan..."}},
};

// Holds eleven sections in the same order as kStoryEn, with the same picture numbers (1, 6, 2, 4,
// 0, 0, 0, 3, 0, 0, 5) and the same right-page pictures 7 and 8 on episodes 1 and 2. On the first
// spread, picture 1 takes kBookPictureLines = 6 of the left page's 20 lines, leaving 14 book lines
// of 44 characters for its left text. The right page then starts again with picture 7. Every
// character here, including the „ “ quotes, has to exist in code page 1250.
const StorySection kStoryCz[kStorySections] = {
    {"Epizoda 1: Brána v džungli", 1,
     {"Hluboko v deštném pralese stojí stará výzkumná stanice, které všichni říkají LAB. Její zakladatel, "
      "profesor Kazbrik, v ní před deseti lety zmizel i se svými zápisky.",
      "",
      "Tři mladí průzkumníci našli zarostlou bránu. Za ní leží sály plné těžkých kamenů, rezavých pák a "
      "žebříků a každý sál zůstane zamčený, dokud všichni tři nedojdou k jeho východu.",
      "", "V korunách stromů křičí papoušci. Tyhle dveře už dlouho nikdo neotevřel."},
     kBookPictureHalls,
     {"První sály jsou škola. Průzkumníci se učí lézt po žebřících, chodit po lanech, tlačit těžké "
      "kameny k vysokým zdem a pouštět kulaté do hlubokých jam. Pád ze tří políček je bezpečný, "
      "ze čtyř už ne.",
      "",
      "V každém sále leží na zemi svitek psaný profesorovou rukou. Přejdi přes něj a přečteš si jeho "
      "radu; F1 ji ukáže znovu.",
      "", "Za posledním sálem bzučí ve tmě teleport. Kam asi vede?"}},
    {"Epizoda 2: Netopýří jeskyně", 6,
     {"Pod stanicí se chodby mění v jeskyně. Každý krok se ozývá ozvěnou a ze stropu visí tisíce "
      "netopýrů.",
      "",
      "Profesorovy stroje tu dole pořád pracují: ze skály vyjíždějí plošiny, v šachtách bzučí kabiny "
      "výtahů, dopravníky, jeřáby a vozíky přesouvají kameny a chodby hlídají střílny.",
      "",
      "Na stěně najdou průzkumníci první profesorovu stopu: šipku vyrytou do skály, slova „kameny musí "
      "zůstat v pohybu“ a pod nimi jeho podpis."},
     kBookPictureSign,
     {"A tak s nimi hýbou. Jeřáb vytáhne kámen z nízkého tunelu, magnet pustí jiný jako schod a vozík "
      "odveze další pod desku ve stropě. Kámen tlačený před sebou zastaví střely ze střílen a bariéra "
      "utichne, když někdo přepne její vypínač.",
      "",
      "V poslední jeskyni spustí jediná páka celý řetěz strojů: kabinu, pás a desku. Za její branou "
      "táhne shora studený průvan. Je to cesta ven z jeskyní a vedou tam čerstvé stopy."}},
    {"Epizoda 3: Noční směna", 2,
     {"Když průzkumníci vylezou z jeskyní, je už tma. Noční lampy laboratoře pořád svítí, napájené "
      "generátorem, který nikdo nevypnul.",
      "",
      "V řídicí místnosti najdou deník. Jeho stránky vyprávějí o pokusu s teleporty, který se profesor "
      "nikdy neodvážil dokončit."}},
    {"Epizoda 4: Východní zahrada", 4,
     {"Východní křídlo bylo postaveno jako tichá zahrada s jezírky, můstky a třešněmi. I tady se však "
      "pod mechem skrývají nášlapné desky a za každým neopatrným krokem se zavírají brány.",
      "", "Průzkumníci se učí čekat, přemýšlet a vykročit, až když je cesta volná."}},
    {"Epizoda 5: Hluboké sály", 0,
     {"Kabina výtahu je sveze dolů do hlubokých sálů. Stěny jsou staré a některé se pod nohama drolí.", "",
      "Posuvné plošiny pořád jezdí po svých drahách, jako by LAB čekal, až se jeho pracovníci vrátí "
      "z oběda."}},
    {"Epizoda 6: Archiv", 0,
     {"Archiv plní dlouhé řady regálů. V každé krabici jsou výkresy strojů: magnetů, jeřábů, pásových "
      "dopravníků a střílen, které hlídají spodní patra.",
      "",
      "Jeden výkres ukazuje celou stanici shora. Uprostřed je místnost bez dveří, označená jen "
      "písmenem X."}},
    {"Epizoda 7: Trosky", 0,
     {"Část stanice se zřítila už dávno. Šedý prach pokrývá zlomené věže a nebe nad nimi má barvu "
      "popela.",
      "", "V troskách najdou průzkumníci profesorovu starou helmu. Byl tady a šel dál, směrem k hoře."}},
    {"Epizoda 8: Sopka", 3,
     {"LAB byl postaven na úbočí spící sopky a ta se právě probouzí. Země se třese, kameny se valí a nad "
      "posledními laboratořemi žhne kráter.",
      "", "Cesta zpátky už není. Průzkumníci si uvážou lana a šplhají dál."}},
    {"Epizoda 9: Lávové provozy", 0,
     {"Pod železnými mosty lávových provozů tečou řeky lávy. Profesor jejich teplem napájel velký "
      "teleport.",
      "",
      "Každé zemětřesení otevře ve zdech nové trhliny. Průzkumníci musí spěchat, než se provozy "
      "rozpadnou."}},
    {"Epizoda 10: Místnost X", 0,
     {"Za lávovými provozy leží srdce stanice: místnost X. Tady se setkávají všechny stroje LABu a tady "
      "čekají poslední hádanky.",
      "", "Zpoza poslední brány slyší průzkumníci tiché klepání."}},
    {"Konec", 5,
     {"Poslední brána se otevírá. V místnosti X sedí profesor Kazbrik, starší a hubenější, ale živý. "
      "Deset let byl zavřený ve svém vlastním největším pokusu.",
      "",
      "Společně projdou sály, které průzkumníci jeden po druhém otevřeli, až k bráně v džungli a ven na "
      "slunce.",
      "", "V LABu je zase ticho. Profesor už ale kreslí nový plán..."}},
};

// The help scrolls of the shipped levels 1-20, one per level.
const char* const kScrollTipsEn[kScrollLevels] = {
    "Level 1. Walk with the arrow keys. A step one cell high you simply walk onto; for a step two "
    "cells high hold Up while you walk. The exit is at the far end of the room.",
    "Level 2. A character survives a fall of up to three cells; a fall of four cells or more kills, "
    "so the explorer will not walk off such an edge. Find the way down in short drops.",
    "Level 3. Stand at a ladder and hold Up or Down to climb it. A rope is a tightrope: walk along "
    "it as on a floor, but do not stop a fall on it.",
    "Level 4. Walk into a stone to push it one cell. A stone is two cells high: push it to the high "
    "wall, climb onto it with Up and step on from there.",
    "Level 5. A rolling stone keeps rolling after one push until something stops it, or until it "
    "falls. Let it fill the pit, then walk over it.",
    "Level 6. Two stones of the same vanishing kind disappear when they touch. A stone in a low tunnel "
    "cannot be climbed over, and two stones in a row cannot be pushed.",
    "Level 7. Two explorers: both must stand in the exit. Switch between them with Tab or with 1 and "
    "2. One of them can make the way down for the other.",
    "Level 8. Stand at a lever and press Space to pull it. The lever switches the gate it is linked "
    "to: an open gate lets you through.",
    "Level 9. A pressure plate keeps the gate open only while something presses it. Push the stone "
    "exactly onto the plate - one push too many and it blocks the way.",
    "Level 10. Collect every item before the exit counts. Stand in a teleport and press Space to "
    "travel to its partner.",
    "Level 11. A sliding platform is a piece of the wall that moves along its track when it is "
    "switched. Pull the lever, let the platform slide out over the pit and walk across it.",
    "Level 12. A lift cabin goes its way when it is switched, or the other way when its way is "
    "closed. Call it down with the lever, step inside and pull the lever in the cabin: it carries "
    "you up.",
    "Level 13. A running conveyor belt carries the stones that lie on it - but not while somebody "
    "stands on the belt. The lever starts and stops it.",
    "Level 14. A crane lowers its hook when it is switched, grabs the stone under it and lifts it "
    "up. Switched again, it lets the stone fall - never stand under it then.",
    "Level 15. A magnet holds its stone while it is switched on. Switch it off and the stone falls "
    "straight down: use it as a step, but do not stand under it.",
    "Level 16. A stone that falls into an empty cart stays in it, and the cart rolls it to its "
    "partner at the end of the track. On the way the stone presses the plate in the tunnel's "
    "ceiling. A rope holds you, but not a stone.",
    "Level 17. Shots from a shooter kill at any distance, but a stone stops them. Keep the stone "
    "between you and the shooter all the way.",
    "Level 18. The shooter covers the whole floor, and the only stone hangs on a magnet. Drop "
    "your shield where you need it.",
    "Level 19. A barrier kills whoever walks into its beam while it is on. Its switch is high up; "
    "the cabin has a lever at the bottom and another at the top.",
    "Level 20. Machines can work for each other: one lever starts a chain that ends far away. "
    "Watch where the stone goes.",
};

// Entry i is the scroll of level i + 1, in the same order as kScrollTipsEn, and each text opens
// with that number: "Úroveň 1." at index 0. After wrapping to kScrollBodyWidth = 44 characters, a
// tip has at most kScrollMaxLines = 11 lines, about 484 characters less what the word breaks
// waste. A tip left out of the 20 initialisers would be a null pointer.
const char* const kScrollTipsCz[kScrollLevels] = {
    "Úroveň 1. Chodíš šipkami. Na schod vysoký jedno políčko prostě vejdeš; na schod vysoký dvě "
    "políčka vylezeš, když při chůzi držíš šipku nahoru. Východ je na druhém konci místnosti.",
    "Úroveň 2. Pád nejvýš ze tří políček postava přežije; pád ze čtyř a více políček zabíjí, proto z "
    "takového okraje sama nesejde. Najdi cestu dolů po krátkých skocích.",
    "Úroveň 3. Postav se k žebříku a drž šipku nahoru nebo dolů. Lano je jako provaz pro "
    "provazochodce: chodíš po něm jako po podlaze, ale pád nezastaví.",
    "Úroveň 4. Když vejdeš do kamene, posuneš ho o jedno políčko. Kámen je vysoký dvě políčka: "
    "dotlač ho k vysoké zdi, vylez na něj se šipkou nahoru a odtud dál.",
    "Úroveň 5. Valivý kámen se po jednom postrčení valí, dokud ho něco nezastaví nebo dokud "
    "nespadne. Nech ho zaplnit jámu a přejdi po něm.",
    "Úroveň 6. Dva mizející kameny stejného druhu zmizí, když se dotknou. Přes kámen v nízkém tunelu "
    "nepřelezeš a dva kameny za sebou neposuneš.",
    "Úroveň 7. Dva průzkumníci: oba musí stát ve východu. Přepínáš mezi nimi klávesou Tab nebo "
    "klávesami 1 a 2. Jeden může druhému připravit cestu dolů.",
    "Úroveň 8. Postav se k páce a stiskni mezerník. Páka přepne bránu, se kterou je propojená: "
    "otevřenou bránou projdeš.",
    "Úroveň 9. Nášlapná deska drží bránu otevřenou jen tak dlouho, dokud ji něco tlačí. Dotlač kámen "
    "přesně na desku - o jedno postrčení víc a zatarasí cestu.",
    "Úroveň 10. Než východ začne platit, sesbírej všechny předměty. Postav se do teleportu a stiskni "
    "mezerník: přenese tě k partnerovi.",
    "Úroveň 11. Posuvná plošina je kus zdi, který po přepnutí vyjede po své dráze. Zatáhni za "
    "páku, nech plošinu vysunout nad jámu a přejdi po ní.",
    "Úroveň 12. Kabina výtahu po přepnutí jede svým směrem, a když je cesta zavřená, jede opačně. "
    "Přivolej ji pákou dolů, vstup dovnitř a zatáhni za páku v kabině: vyveze tě nahoru.",
    "Úroveň 13. Běžící pásový dopravník veze kameny, které na něm leží - ale ne, když na něm někdo "
    "stojí. Páka ho spouští i zastavuje.",
    "Úroveň 14. Jeřáb po přepnutí spustí hák, chytí kámen pod sebou a zvedne ho. Po dalším "
    "přepnutí kámen pustí - tehdy pod ním nikdy nestůj.",
    "Úroveň 15. Magnet drží svůj kámen, dokud je zapnutý. Vypni ho a kámen spadne přímo dolů: "
    "použij ho jako schod, ale nestůj pod ním.",
    "Úroveň 16. Kámen, který spadne do prázdného vozíku, v něm zůstane a vozík ho odveze ke svému "
    "protějšku na konci koleje. Cestou kámen stlačí desku ve stropě tunelu. Lano udrží tebe, "
    "ale ne kámen.",
    "Úroveň 17. Střely ze střílny zabíjejí na jakoukoli vzdálenost, ale kámen je zastaví. Drž "
    "kámen celou cestu mezi sebou a střílnou.",
    "Úroveň 18. Střílna hlídá celou podlahu a jediný kámen visí na magnetu. Shoď si štít tam, kde "
    "ho potřebuješ.",
    "Úroveň 19. Zapnutá bariéra zabije každého, kdo vejde do jejího paprsku. Její vypínač je "
    "vysoko; kabina má jednu páku dole a druhou nahoře.",
    "Úroveň 20. Stroje mohou pracovat jeden pro druhý: jedna páka spustí řetěz, který skončí daleko "
    "odsud. Sleduj, kam kámen putuje.",
};

}  // namespace gen
