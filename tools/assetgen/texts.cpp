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
      "", "Parrots scream in the treetops. Nobody has opened this door for a long time."}},
    {"Episode 2: The bat caves", 0,
     {"Under the station the corridors turn into caves. Every step echoes, and thousands of bats hang "
      "from the ceiling.",
      "",
      "On a wall the explorers find the professor's first sign: an arrow scratched into the rock and the "
      "words \"keep the stones moving\"."}},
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

const StorySection kStoryCz[kStorySections] = {
    {"Epizoda 1: Brána v džungli", 1,
     {"Hluboko v deštném pralese stojí stará výzkumná stanice, které všichni říkají LAB. Její zakladatel, "
      "profesor Kazbrik, v ní před deseti lety zmizel i se svými zápisky.",
      "",
      "Tři mladí průzkumníci našli zarostlou bránu. Za ní leží sály plné těžkých kamenů, rezavých pák a "
      "žebříků a každý sál zůstane zamčený, dokud všichni tři nedojdou k jeho východu.",
      "", "V korunách stromů křičí papoušci. Tyhle dveře už dlouho nikdo neotevřel."}},
    {"Epizoda 2: Netopýří jeskyně", 0,
     {"Pod stanicí se chodby mění v jeskyně. Každý krok se ozývá ozvěnou a ze stropu visí tisíce "
      "netopýrů.",
      "",
      "Na stěně najdou průzkumníci první profesorovu stopu: šipku vyrytou do skály a slova „kameny musí "
      "zůstat v pohybu“."}},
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

// General tips until the level pack brings its own help texts.
const char* const kScrollTipsEn[kScrollLevels] = {
    "Every character present must stand in the exit before the level is solved. Switch between them "
    "with Tab or with the keys 1, 2 and 3.",
    "A stone can be pushed when nothing rests on it and the two cells behind it are free.",
    "A fall of three cells is hard but safe. A fall of four cells ends the attempt.",
    "Ladders and ropes let a character move where there is no floor.",
    "Pull a lever with Space while standing at it. It switches everything it is linked to.",
    "Collect every item in a level: the exit counts only when all of them are gone.",
    "F5 to F8 save the attempt into four slots, once each per attempt. F9 to F12 load it back.",
    "A falling stone crushes anyone below it. Look up before you step under a stone.",
    "Pressure plates react to characters and to stones. A stone can hold a gate open for you.",
    "Teleports carry a character to their partner. The target cell must be free.",
    "Cracked walls crumble when a character stands on them or under them.",
    "Rolling stones keep going after a push until something stops them.",
    "Ice stones slide on after a push. Plan where they will come to rest.",
    "Some stones vanish when they touch a stone of the same kind.",
    "Timed levers flip back by themselves. Be quick after you pull one.",
    "Lift cabins carry characters up and down. Step inside and switch them on.",
    "Conveyor belts move the stones that lie on them, but not while somebody stands on them.",
    "Shots from shooters kill at any distance. Block the line of fire with a stone.",
    "Esc opens the play menu: Enter then restarts the level and Backspace leaves it. F1 shows the help.",
    "Stuck? Restart and try another order of moves. Every level has a solution.",
};

const char* const kScrollTipsCz[kScrollLevels] = {
    "Úroveň je vyřešena, až když všechny přítomné postavy stojí ve východu. Mezi postavami přepínáš "
    "klávesou Tab nebo klávesami 1, 2 a 3.",
    "Kámen lze posunout, když na něm nic neleží a dvě políčka za ním jsou volná.",
    "Pád ze tří políček je tvrdý, ale bezpečný. Pád ze čtyř políček pokus ukončí.",
    "Žebříky a lana dovolí postavě pohyb tam, kde není podlaha.",
    "Páku přepneš mezerníkem, když stojíš u ní. Přepne všechno, s čím je propojená.",
    "Sesbírej v úrovni všechny předměty: východ platí, až když žádný nezbývá.",
    "Klávesy F5 až F8 uloží pokus do čtyř pozic, každou jednou za pokus. F9 až F12 ho zase nahrají.",
    "Padající kámen rozdrtí každého pod sebou. Než vstoupíš pod kámen, podívej se nahoru.",
    "Nášlapné desky reagují na postavy i na kameny. Kámen ti může podržet bránu otevřenou.",
    "Teleporty přenesou postavu k jejich partnerovi. Cílové políčko musí být volné.",
    "Popraskané zdi se rozpadnou, když na nich nebo pod nimi postava stojí.",
    "Valivé kameny se po postrčení valí dál, dokud je něco nezastaví.",
    "Ledové kameny po postrčení kloužou dál. Rozmysli si, kde se zastaví.",
    "Některé kameny zmizí, když se dotknou kamene stejného druhu.",
    "Časované páky se samy přepnou zpět. Po zatažení musíš být rychlý.",
    "Kabiny výtahu vozí postavy nahoru a dolů. Vstup dovnitř a zapni je.",
    "Pásové dopravníky posouvají kameny, které na nich leží, ale ne když na nich někdo stojí.",
    "Střely ze střílen zabíjejí na jakoukoli vzdálenost. Zakryj dráhu střely kamenem.",
    "Esc otevře herní menu: Enter pak začne úroveň znovu a Backspace ji opustí. F1 ukáže nápovědu.",
    "Nevíš si rady? Začni znovu a zkus jiné pořadí tahů. Každá úroveň má řešení.",
};

}  // namespace gen
