// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's text, the player's guide: chapters, each a heading and its paragraphs, in the order the
// pages show them; the catalogues translate it paragraph by paragraph.
#include "shell/manual_text.h"

#include <array>
#include <vector>

#include "common/language.h"

namespace kesh {

namespace {

// One heading or paragraph in its untranslated form. It is a plain aggregate so that the table
// below can be a compile-time constant; manual_entries() turns each one into a manual_entry, with
// the text in the language of the game, and the layout and drawing of the manual see only those.
struct Entry {
    // True starts a new page in lay_out_manual, and the entries after it belong to this heading
    // until the next true one. The heading itself stays outside the page's range of paragraphs:
    // its height is not measured against the room, and the screen draws it separately, centred in
    // the large font. A heading followed directly by another heading would give a page with an
    // empty body.
    bool heading;
    // Holds the text as marked by TX, not its translation: the table is fixed at compile time,
    // before a language is chosen, so tr() has to wait until manual_entries() runs.
    Text text;
    // True puts the table of goods directly under this paragraph. manual_paragraph_height then
    // adds half a line and the table's height, 18 goods at six to a row being three rows, so that
    // text and table are placed on a page as one piece. The default lets the other entries leave
    // the flag out. It has an effect on paragraphs only, since a heading is not part of the range
    // that is measured and drawn.
    bool goods = false;
};

// Positions in this table are what manual_page stores. "Cíl hry" is entry 0 with paragraphs 1 to
// 3, so its page is {0, 1, 4} when all of them fit; if entry 3 does not, the pages are {0, 1, 3}
// and {0, 3, 4}. Pages break only between entries, so a long passage is better split into several.
// Adjacent literals join into one string without a separator, hence the space that ends a piece:
// "od " and "vejce" would otherwise read "odvejce". The prose repeats button names, keys and
// numbers from elsewhere, such as the eighteen goods, and nothing checks that they agree.
constexpr auto kManual = std::to_array<Entry>({
    {true, TX("Cíl hry")},
    {false,
     TX("Ve Tvé zemi se líhnou dračí vejce. Tvým úkolem je vychovat z nich draky, stupeň po stupni, od "
        "vejce až po velikého DRAKA. Když DRAK přežije celý tah, usedne na Kesh a Ty jsi vyhrál: Tvé "
        "jméno se zapíše do Síně slávy, seřazené podle zvolené obtížnosti a počtu tahů, které jsi "
        "potřeboval.")},
    {false,
     TX("Proti Tobě stojí jedna nepřátelská říše. Když Ti nepřítel zabije všechny draky, prohrál jsi.")},
    {false, TX("Hra se hraje po tazích. Během tahu dáváš rozkazy na čtyřech obrazovkách: Budovy, Profese, "
               "Armáda a Akce. Stavby, výcvik a nábor platíš hned a projeví se hned; útoky a výpravy se "
               "vybojují až na konci tahu. Pak přijdou zprávy o tom, co se v tahu stalo, a hra se sama "
               "uloží.")},

    {true, TX("Začátek hry")},
    {false,
     TX("Nejdřív napiš své jméno a stiskni Enter, potom jméno své země a znovu Enter. Psát lze písmena "
        "bez háčků a čárek, číslice a mezery. Jména, která jsi už použil, hra nabízí černě; klávesa Esc "
        "nabídku přijme, Backspace maže poslední znak a Delete celé jméno.")},
    {false,
     TX("V hlavním menu volba Parametry nové hry nastaví čtyři obtížnosti, od vejce (nejlehčí) po "
        "draka (nejtěžší): kolik máš na začátku vajec, kolik zboží a lidí, jak rychle nepřítel roste a "
        "jak silný je na začátku. Spodní řádek ukazuje celkovou obtížnost, kterou zapíše Síň slávy.")},
    {false,
     TX("Nová hra začne novou hru. Načíst hru pokračuje ve hře uložené pod stejným jménem hráče a "
        "země; když taková není, začne nová. Během hry vede nápis Zpět do hry vpravo nahoře z hlavního "
        "menu zpět do rozehrané hry.")},

    {true, TX("Herní menu")},
    {false, TX("Herní menu ukazuje Tvou zemi; obrázek roste s tím, co postavíš. Pod jménem je číslo tahu, a "
               "dokud trvá mír, také kolik tahů ještě potrvá.")},
    {false,
     TX("Čísla dole jsou Tvé zásoby osmnácti druhů zboží. Číslo jídla zčervená, když to, co se v tomto tahu "
        "uvaří, nenasytí draky a armádu, a zářivě zčervená, když nestačí ani se zásobou. Číslo zlata "
        "podobně hlídá žold: zčervená, když zlatníci nevyrobí tolik, kolik armáda dostává, a zářivě "
        "zčervená, když žold nezaplatí ani zlato ve skladu.")},
    {false, TX("Vpravo vedou nápisy na obrazovky Budovy, Profese, Armáda a Akce a nápis Hlavní menu nahoře "
               "do hlavního menu. Sluneční hodiny vpravo dole ukončí tah.")},
    {false, TX("Na obrazovkách s rozkazy určuje okénko Kolik, kolik kusů objedná jedno kliknutí. Tlačítka + "
               "a - je násobí a dělí; kliknutím na číslo můžeš napsat vlastní a potvrdit ho kliknutím nebo "
               "klávesou Enter. Násobitele se volí v Nastavení.")},

    {true, TX("Zboží")},
    {false,
     TX("Dole v herním menu stojí ve třech řádcích zásoby osmnácti druhů zboží, v pořadí, v jakém je "
        "ukazuje tato stránka. Když na zboží ukážeš myší, objeví se jeho jméno a zásoba."),
     true},

    {true, TX("Profese a výrobní řetězce")},
    {false, TX("Na obrazovce Profese cvičíš lidi bez práce na řemeslníky. Každý pracující potřebuje místo v "
               "dílně. Druhé tlačítko řádku vycvičí tolik lidí, kolik pojmou volné dílny. Jméno profese "
               "zčervená, když další článek jejího řetězce má víc pracovníků, než ona dokáže zásobit.")},
    {false, TX("Zboží vzniká v řetězcích, vždy během jednoho tahu: havíři těží rudu, slévači z ní lijí "
               "železo a zbrojaři kují zbraně. Farmáři pěstují obilí, mlynáři je melou na mouku a pekaři "
               "pečou jídlo. Rybáři a lovci přinášejí ryby a zvěřinu, řezníci z nich dělají maso a kuchaři "
               "jídlo.")},
    {false, TX("Horníci lámou surový kámen a kameníci z něj tesají kámen. Dřevorubci kácejí kmeny a truhláři "
               "z nich dělají dřevo. Zlatokopové kopou zlatou rudu, alchymisté z ní taví surové zlato a "
               "zlatníci zlato. Adepti sbírají surovou magii a druidi z ní dělají magii.")},
    {false,
     TX("Jeden pracovník zpracuje za tah jeden kus; zlatokop vykope 32 kusů rudy, alchymista z 32 kusů "
        "vytaví polovinu a zlatník zpracuje 16. Jeden havíř, slévač a zbrojař tedy dají jednu zbraň za "
        "tah, jeden zlatokop, alchymista a zlatník 16 zlatých. Článek, kterému chybí suroviny nebo "
        "lidé, brzdí celý řetězec.")},
    {false, TX("Zedníci nic nevyrábějí, ale stavějí: jejich počet je rozpočet práce na stavby v tahu. "
               "Stavitelé lodí stavějí lodě v přístavech a mágové pečují o draky.")},
    {false, TX("Pozor na démony země: když farmáři nebo lovci daleko převýší rybáře, nebo když farmáři "
               "daleko převýší "
               "lovce či naopak, mohou se probudit. Zničí všechno jídlo a zabijí polovinu té větší "
               "skupiny. Čím nevyváženější poměr, tím je to pravděpodobnější.")},

    {true, TX("Domy a dílny")},
    {false, TX("Domy dávají lidem místo k životu. Když je místa víc než lidí, přibude v každém tahu polovina "
               "rozdílu jako noví lidé bez práce; když je lidí víc, ubude v každém tahu polovina těch, kteří "
               "se do domů "
               "nevejdou. "
               "Každý další dům přidá o něco méně místa než ten předchozí.")},
    {false, TX("Dílny dávají místa k práci. Můžeš vycvičit víc lidí, než je míst, ale na konci tahu se "
               "přebyteční vrátí mezi lidi bez práce, z každé profese podle její velikosti.")},

    {true, TX("Budovy")},
    {false,
     TX("Na obrazovce Budovy stavíš za dřevo, kámen a práci zedníků. Řádek ukazuje cenu tolika staveb, "
        "kolik říká okénko Kolik (hrad vždy jednoho stupně), a v závorce, kolik práce zedníků "
        "zbývá v tomto tahu. První tlačítko postaví zvolený počet, "
        "druhé tolik, kolik dovolí zásoby a zedníci.")},
    {false, TX("Práce zedníků, místa k výcviku v hradech a místa v loděnicích se doplní až na konci tahu. V "
               "prvním tahu proto nic nepostavíš, nevycvičíš vojáky ani zloděje a nepostavíš loď; noví "
               "zedníci stavějí až od příštího tahu.")},
    {false, TX("Domy a dílny jsou pro lid. Hrady se stavějí po jednom; každý hrad vycvičí za tah jednoho "
               "vojáka nebo čtyři zloděje. Obranné věže posilují obranu proti nepřátelskému "
               "vojsku, majáky posilují Tvé lodě a v přístavech se stavějí lodě.")},
    {false,
     TX("Dračí pelíšky jsou pro mladé draky (Dráče, Dračí mládě, Dráček), dračí doupata pro velké "
        "(od Velkého dráčka po DRAKA). Každý drak potřebuje jedno místo; vejce žádné. Drak, pro kterého "
        "na konci tahu nezbude místo, zahyne.")},

    {true, TX("Armáda a její živobytí")},
    {false,
     TX("Na obrazovce Armáda verbuješ rytíře, těžkou jízdu, zloděje a lodě; stíny se "
        "verbovat nedají, vstávají z padlých. Každá jednotka stojí lidi bez práce a zboží; sloupec "
        "Cena za jednotku ukazuje cenu tolika jednotek, kolik říká okénko Kolik. Vojáky a zloděje cvičí "
        "hrad: za tah jich vycvičí jen tolik, kolik řádek pod tabulkou říká (jeden voják za čtyři "
        "zloděje). Lodě se stavějí v přístavech: přístav s 32 staviteli lodí postaví jednu za tah.")},
    {false,
     TX("Armáda se musí platit a živit. Na konci tahu dostane nejdřív žold ve zlatě, dřív než se "
        "cokoli vyrobí; vojáci, na které nezbude, odejdou. Po výrobě jedí nejdřív draci a potom "
        "armáda; vojáci, na které nezbude jídlo, umírají hlady. Spodní řádky obrazovky ukazují, kolik "
        "jídla a zlata to stojí, a zčervenají, když zásoby nestačí. Stíny nejedí a žold nedostávají.")},

    {true, TX("Draci")},
    {false,
     TX("Draci rostou přes osm stupňů: Dračí vejce, Dráče, Dračí mládě, Dráček, Velký dráček, "
        "Nejmenší drak, Malý drak a nakonec DRAK. Obrazovka Armáda ukazuje, kolik jich na kterém stupni "
        "máš.")},
    {false, TX("Aby draci rostli, potřebuješ mágy, musí skončit mír a přepínač u nápisu Draci na obrazovce "
               "Armáda musí být zapnutý. Zapni ho, až je uživíš: každý stupeň sní asi čtyřikrát víc než ten "
               "pod ním. Hladový drak zahyne; starší draci jedí první.")},
    {false, TX("Draci rostou pomalu a náhodně: vejce se vylíhne průměrně jednou za třicet tahů a každý vyšší "
               "stupeň roste ještě pomaleji. Čím větší podíl mezi Tvými lidmi tvoří mágové, tím rychleji "
               "draci rostou, až dvakrát rychleji.")},
    {false, TX("Mágové draky také chrání: čím víc jich máš, tím spíš drak přežije útok nepřítele.")},

    {true, TX("Mír a válka")},
    {false, TX("Prvních 63 tahů je mír: nepřítel Tě nechá být, ale ani draci nerostou. Herní menu ukazuje, "
               "kolik tahů míru zbývá. Od konce 64. tahu posílá nepřítel zloděje, vojsko, lodě a "
               "stíny. Mír skončí dřív, jakmile proti nepříteli sám cokoli podnikneš.")},
    {false, TX("Na obrazovce Akce vracíš úder. Každý rozkaz se odešle hned, vybojuje se na konci tahu a "
               "zprávy pak řeknou, jak dopadl. Jednotky, které jsou v akci, se do konce tahu nemohou použít "
               "jinde.")},
    {false, TX("Rytíře a těžkou jízdu sestavíš do jednoho útoku a pošleš ho tlačítkem za řádkem útoku. V "
               "bitvě nerozhoduje náhoda: silnější strana vyhraje, obě ztrácejí podle síly protivníka a "
               "padlí mohou vstát jako stíny. Když Tvůj útok vyhraje, nepřítel zeslábne.")},
    {false,
     TX("Vojáci, kteří zůstanou doma, Tě brání; pomáhají jim obranné věže, kouzlo Svatá korouhev a "
        "morálka, která stoupá s každou vyhranou bitvou a klesá s každou prohranou. Prohraná obrana je "
        "drahá: nepřítel plení zboží, budovy a lidi a může zabít i draky.")},

    {true, TX("Zloději")},
    {false, TX("Zloději mohou vyzvědět nepřátelské vojsko (Špionáž vojsk) nebo zásoby (Špionáž zásob), "
               "krást zboží (Kradení) nebo vraždit nepřátelské vojáky (Zabíjení). První tlačítko pošle "
               "zvolený počet, druhé všechny volné zloděje.")},
    {false, TX("Zloději bojují se zloději: volní zloději nepřítele se postaví Tvým a zloději, kteří zůstanou "
               "doma, hlídají Tvé sklady, domy a draky před nepřátelskými.")},

    {true, TX("Kouzla")},
    {false, TX("Kouzlo stojí magii a mágové ho sešlou hned; zda se podaří, říká řádek pod kouzly (naděje "
               "na úspěch ze sta). Podařené kouzlo platí do konce tahu, v útoku i v obraně.")},
    {false, TX("Hustá mlha posílí Tvé zloděje, Svatá korouhev rytíře a těžkou jízdu, Dobrý vítr lodě a "
               "Světlo svící stíny. Seslané kouzlo ukazuje místo tlačítka jeho znak.")},
    {false, TX("Stíny nepřítele šíří strach, který sráží morálku, nebo loví Tvého nejstaršího draka. Tvé "
               "stíny, vzešlé z padlých vojáků, jen brání.")},

    {true, TX("Lodě a ostrovy")},
    {false,
     TX("Vyhraná lodní bitva zmenší nepřátelské loďstvo na polovinu. Čtyři ostrovy, Jania, Elisea, "
        "Jonín a Luk'lur, posilují loďstvo té strany, která je drží; ostrov se brání vlastní posádkou. "
        "Tvé ostrovy nesou Tvou vlajku.")},
    {false, TX("Po skončení míru nepřátelské loďstvo rychle roste. Jeho nájezdy pálí zásoby, zabíjejí rybáře "
               "a loví nejmladší draky a jeho blokáda zavře rybářské vody, takže rybáři v tom tahu nic "
               "neuloví. Drž ho při zemi. Majáky a Dobrý vítr posilují Tvé lodě.")},

    {true, TX("Zprávy a nastavení")},
    {false, TX("Po každém tahu přijdou zprávy: nejdřív co se stalo doma, pak jedna věta za každou akci tahu, "
               "stránku po stránce. Šipky >> a << listují, >>>> vede dál.")},
    {false, TX("Zprávy začínají účtem tahu: co Tvoji lidé vyrobili, co draci a vojsko snědli a kolik dostali "
               "žoldu, co přibylo (zeleně, s trojúhelníkem nahoru), co ubylo (červeně, s trojúhelníkem dolů) "
               "a které zásoby došly.")},
    {false,
     TX("Kronika v herním menu (klávesa C) kreslí dějiny Tvé země tah po tahu: zboží, lid, budovy, "
        "armádu, draky a to, co o nepříteli zjistili Tvoji špehové. Minus a plus vyberou dřívější tah; "
        "Hrát znovu od tahu a potvrzení vrátí hru na jeho začátek. Pozdější tahy se neztratí, uloží se "
        "stranou pod novými jmény.")},
    {false, TX("V Nastavení zvolíš, zda a jakým písmem (zdobným nebo knižním) se zprávy ukazují, a "
               "násobitele tlačítek + a - pro "
               "každou obrazovku s rozkazy (2, 4, 10 nebo 100).")},

    {true, TX("Klávesy")},
    {false, TX("Esc: zpět, z obrazovek s rozkazy do herního menu, z herního menu do hlavního menu a odtud "
               "zpět do hry; ve zprávách přeskočí zbytek zpráv; při psaní počtu ho potvrdí.")},
    {false, TX("V herním menu: B nebo 1 Budovy, P nebo 2 Profese, A nebo 3 Armáda, K nebo 4 Akce, T ukončí "
               "tah.")},
    {false, TX("Page Down, šipky vpravo a dolů: další stránka zpráv a manuálu; Page Up, šipky vlevo a "
               "nahoru: předchozí.")},
    {false, TX("+ a -: násobí a dělí počet na obrazovkách s rozkazy. Enter potvrdí napsaný počet. Alt+Enter "
               "přepíná mezi oknem a celou obrazovkou.")},
});
// lay_out_manual starts with heading index 0 and relies on a heading standing there. Were entry 0
// a paragraph, it would get the page {0, 0, 1}, and the screen would draw the same text twice,
// once in large letters as the heading and once below as the body. The emptiness test comes first
// so that front() is evaluated only on a table that has an entry.
static_assert(!kManual.empty() && kManual.front().heading, "the manual opens with a heading");

}  // namespace

// Returns the whole manual in the current language, translating it again only after the language
// has changed. Each entry of kManual gives exactly one element at the same position, so the count
// and the order are the same in every language, and page ranges computed earlier still index the
// right entries: a page {4, 5, 8} remains "Začátek hry" with its three paragraphs. The span is a
// view of storage kept here, and a rebuild invalidates it, so callers should fetch it anew, as the
// layout and the drawing do, rather than hold it across a change of language.
std::span<const manual_entry> manual_entries() {
    // Static because the returned span owns nothing: the elements must outlive the call, and they
    // serve as the cache for the next one.
    static std::vector<manual_entry> shown;
    // The language_generation() value that `shown` was built for. The start value of -1 stands for
    // "not built yet" and relies on language_generation() not returning -1; if it did, the first
    // call would skip the loop and hand out an empty manual.
    static int generation = -1;
    // Any difference triggers a rebuild, not only a higher number. The manual screen calls this
    // function on every draw of a page, and with the language unchanged such a call costs one
    // comparison instead of a translation of the whole text.
    if (generation != language_generation()) {
        // Without this a second language would be appended behind the first: the old texts would
        // keep the low positions that the pages refer to, and the next layout would run through
        // the manual twice. Clearing keeps the vector's capacity, so a rebuild can reuse the
        // memory.
        shown.clear();
        // Headings and paragraphs alike are copied, in table order and with none left out;
        // skipping or merging an entry here would shift the positions of all the later ones. The
        // flags are passed on unchanged, and only the text goes through tr().
        for (const Entry& e : kManual)
            shown.push_back({e.heading, tr(e.text), e.goods});
        // Recorded after the loop, so that if an allocation throws halfway the old number remains
        // and the next call starts over, with the clear above removing the partial list.
        generation = language_generation();
    }
    // Converts to a span over the vector's elements without copying them; the const element type
    // keeps callers from altering the cached texts.
    return shown;
}

}  // namespace kesh
