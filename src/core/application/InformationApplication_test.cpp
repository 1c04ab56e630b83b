/*
 * Pins the observable behaviour of versions, product and application names, execution contexts and
 * three-way comparisons, mostly as tables of inputs with the exact result expected. The exact
 * texts and bytes matter because the binary and XML forms of a version are exchanged and must not
 * drift. Failure cases also check that a refused read leaves the version as it was. Small helpers
 * build what the tests share: a formatter over a memory stream for the binary form, and a counted
 * information object for the labels. Each test makes its own objects, so none depends on the order
 * of execution.
 */
#include "core/application/InformationApplication.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/ApplicationTest.h"

namespace ks {

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the namespace of
// TypeVersion and outside the unnamed one below. The parentheses keep an empty version visible in
// a failure message, as "()".
void PrintTo(const TypeVersion& AVersion, std::ostream* AFlux) {
  *AFlux << '(' << AVersion.EnChaine(QStringLiteral("."), 0).toStdString() << ')';
}

namespace {

// --- versions -----------------------------------------------------------------

TEST(TypeVersion, LaComparaisonSeFaitNombreParNombre) {
  // In {255} against {1, 255} the first position decides and the greater length on the right never
  // counts. The last row shows that a missing number is not taken as 0: the empty version is below
  // (0).
  const struct {
    TypeVersion Gauche, Droite;
    int32_t Attendu;
  } cas[] = {
      {{1, 2}, {1, 2, 0}, -1},  // a prefix is lower
      {{1, 10}, {1, 9}, 1},     // numbers, not text
      {{5, 1, 0}, {5, 2}, -1},
      {{255}, {1, 255}, 1},  // unsigned
      {{13, 0, 2}, {13, 0, 2}, 0},
      {{}, {}, 0},
      {{}, {0}, -1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(::testing::PrintToString(c.Gauche) + " / " + ::testing::PrintToString(c.Droite));
    EXPECT_EQ(TypeVersion::Comparer(c.Gauche, c.Droite), c.Attendu);
    // Swapping the sides must negate the answer, so each row also covers its mirror, such as
    // (1.2.0) against (1.2) giving 1.
    EXPECT_EQ(TypeVersion::Comparer(c.Droite, c.Gauche), -c.Attendu);
    EXPECT_EQ(c.Gauche == c.Droite, c.Attendu == 0);
    // No operator!= is declared: C++20 derives it from operator==, and this line keeps that
    // derivation covered.
    EXPECT_EQ(c.Gauche != c.Droite, c.Attendu != 0);
    EXPECT_EQ(c.Gauche < c.Droite, c.Attendu < 0);
    EXPECT_EQ(c.Gauche > c.Droite, c.Attendu > 0);
    EXPECT_EQ(c.Gauche >= c.Droite, c.Attendu >= 0);
  }
}

TEST(TypeVersion, CreationAvecUnNombreDeNumerosCompleteParDesZeros) {
  // The parentheses select the constructor taking a version and a count; the inner braces list the
  // numbers. Numeros is compared directly, so that the stored zeros are checked without going
  // through Comparer.
  EXPECT_EQ(TypeVersion(TypeVersion{7}, 3).Numeros, (std::vector<uint8_t>{7, 0, 0}));
  EXPECT_EQ(TypeVersion(TypeVersion{13, 0, 2, 1}, 2).Numeros, (std::vector<uint8_t>{13, 0}));
  EXPECT_TRUE(TypeVersion(TypeVersion{13, 0}, 0).Numeros.empty());
  EXPECT_TRUE(TypeVersion(TypeVersion{13, 0}, -1).Numeros.empty());
}

TEST(TypeVersion, EnChaineDepuisUnePosition) {
  const TypeVersion v{13, 0, 1};
  // Position 1 skips the 13 and leaves 0 and 1. Position 3, tested below, equals the count and is
  // already past the last number.
  EXPECT_EQ(v.EnChaine(".", 1), "0.1");
  EXPECT_EQ(v.EnChaine(".", 0), "13.0.1");
  EXPECT_EQ(v.EnChaine("-", 0), "13-0-1");
  EXPECT_EQ(v.EnChaine(".", 2), "1");
  EXPECT_EQ(v.EnChaine(".", 3), "");
  EXPECT_EQ(TypeVersion{}.EnChaine(".", 0), "");
  EXPECT_EQ(v.VersionMajeure(), 13);
  EXPECT_EQ(TypeVersion{}.VersionMajeure(), 0);
}

TEST(TypeVersion, DescriptionDeType) {
  const TTypeInfo* t = TypeInfo<TypeVersion>();
  EXPECT_EQ(t->Kind, TTypeKind::tkRecord);
  EXPECT_EQ(t->Taille, sizeof(TypeVersion));
  // An assertion that ends the test, because the lines after it read Champs[0], which must exist.
  ASSERT_EQ(t->Champs.size(), 1u);
  EXPECT_EQ(t->Champs[0].Nom, "Numeros");
  EXPECT_EQ(t->Champs[0].Offset, offsetof(TypeVersion, Numeros));
  EXPECT_EQ(t->Champs[0].Type, TypeInfo<std::vector<uint8_t>>());
}

// A binary formatter over its own memory stream.
struct BancOctets {
  // Members are initialised in declaration order: the stream must come first because the
  // formatter's initialiser uses it, and the plain formatter pointer last because it is taken from
  // the holder.
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> possede = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  TBinaryFormatter* formateur = possede.get();
  // Copies the whole stream, whatever its current position, so the answer stays valid when the
  // stream is written again.
  QByteArray Octets() const {
    return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  }
  // Replaces the content with AOctets. Writing leaves the position at the end, so without the
  // return to 0 the next read would find nothing.
  void Charger(const QByteArray& AOctets) {
    flux->Clear();
    flux->Write(AOctets.constData(), int32_t(AOctets.size()));
    flux->SetPosition(0);
  }
};

TEST(TypeVersion, FormeBinaireOctetParOctet) {
  const struct {
    TypeVersion Version;
    // Two hexadecimal digits stand for one byte, hence the division by 2 below. For 13.0.2 the 32
    // digits make 16 bytes: 4 for the count and 3 times 4 for the numbers.
    const char* Hexa;
  } cas[] = {
      {{}, "00000000"},
      {{13, 0, 2}, "03000000" "0d000000" "00000000" "02000000"},
  };
  for (const auto& c : cas) {
    BancOctets banc;
    EXPECT_EQ(c.Version.Serialiser(banc.formateur), int32_t(std::strlen(c.Hexa) / 2));
    EXPECT_EQ(banc.Octets().toHex(), c.Hexa);
    banc.flux->SetPosition(0);
    // Starts longer than either version read back, so any number left over from before the read
    // would show.
    TypeVersion relue{9, 9, 9, 9};
    EXPECT_EQ(relue.Deserialiser(banc.formateur), int32_t(std::strlen(c.Hexa) / 2));
    EXPECT_EQ(relue.Numeros, c.Version.Numeros);
  }
}

TEST(TypeVersion, UnNombreLuNeGardeQueSonOctetBas) {
  BancOctets banc;
  // The first number is 2c 01 00 00, little-endian for 300; its low byte is 300 - 256 = 44. The
  // second, 255, is the largest that passes unchanged.
  banc.Charger(QByteArray::fromHex("02000000" "2c010000" "ff000000"));
  TypeVersion v;
  v.Deserialiser(banc.formateur);
  EXPECT_EQ(v.Numeros, (std::vector<uint8_t>{44, 255}));
}

TEST(TypeVersion, UnCompteQueLeFluxNeContientPasEstRefuse) {
  BancOctets banc;
  banc.Charger(QByteArray::fromHex("e8030000" "01000000"));  // 1000 numbers announced
  TypeVersion v{1, 2};
  EXPECT_THROW(v.Deserialiser(banc.formateur), EReadError);
  EXPECT_EQ(v, (TypeVersion{1, 2}));
  // Same bytes with exceptions turned off: the refusal must now come back as -1, and still without
  // touching the version. The stream is rewound first because the failed attempt has already
  // consumed part of it.
  banc.formateur->SetAvecExceptions(false);
  banc.flux->SetPosition(0);
  EXPECT_EQ(v.Deserialiser(banc.formateur), -1);
  EXPECT_EQ(v, (TypeVersion{1, 2}));
}

TEST(TypeVersion, FormeXmlUnNumeroParNombre) {
  const TypeVersion v{1, 2};
  const QString xml = v.SerialiserDansXml("<Produit/>");
  EXPECT_EQ(xml, "<Produit><TypeVersion><Numero>1</Numero><Numero>2</Numero></TypeVersion></Produit>");
  // Writing again replaces the element, which goes last.
  const QString noeud = "<Produit Nom=\"K\"><A/><TypeVersion><Numero>9</Numero></TypeVersion><B>t</B></Produit>";
  // The old element stood between A and B; the new one lands after B, so the position among the
  // siblings is not kept, while the attribute and the other children are.
  const QString deuxFois = TypeVersion{3}.SerialiserDansXml(noeud);
  EXPECT_EQ(deuxFois, "<Produit Nom=\"K\"><A/><B>t</B><TypeVersion><Numero>3</Numero></TypeVersion></Produit>");
  // An empty version still writes its element, with no Numero in it, and so erases the numbers
  // that were there.
  EXPECT_EQ(TypeVersion{}.SerialiserDansXml(xml), "<Produit><TypeVersion/></Produit>");
}

TEST(TypeVersion, LectureXml) {
  TypeVersion v{7};
  // The 5 is ignored because its Numero belongs to another element. Line breaks between elements
  // and blanks around a number are accepted, and 300 is cut to 44 as in the binary form.
  v.DeserialiserDepuisXml("<P><Autre><Numero>5</Numero></Autre>\n  <TypeVersion>\n    <Numero>13</Numero>\n"
                          "    <Numero> 0 </Numero>\n    <Numero>300</Numero>\n  </TypeVersion></P>");
  EXPECT_EQ(v.Numeros, (std::vector<uint8_t>{13, 0, 44}));
  // A missing element is not an error: it empties the version instead of keeping the numbers of
  // the previous read.
  v.DeserialiserDepuisXml("<P><Autre/></P>");
  EXPECT_TRUE(v.Numeros.empty());
  const TypeVersion ecrite{12, 0, 2, 7};
  v.DeserialiserDepuisXml(ecrite.SerialiserDansXml("<Racine/>"));
  EXPECT_EQ(v, ecrite);
}

TEST(TypeVersion, UnTexteXmlQuiNEstPasUnEntierEstUneErreurDeConversion) {
  // The first Numero is valid and only the second fails, so storing numbers as they are read would
  // leave (1) here instead of (1.2).
  TypeVersion v{1, 2};
  try {
    v.DeserialiserDepuisXml("<P><TypeVersion><Numero>1</Numero><Numero>x2</Numero></TypeVersion></P>");
    // Reached only when nothing was raised; without it a silent success would pass the test.
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'x2' n'est pas une valeur entière correcte");
  }
  EXPECT_EQ(v, (TypeVersion{1, 2}));
  // An empty Numero is not read as 0: it is refused like any other text that is not an integer.
  EXPECT_THROW(v.DeserialiserDepuisXml("<P><TypeVersion><Numero/></TypeVersion></P>"), EConvertError);
}

TEST(TypeVersion, UnNoeudXmlMalFormeEstRefuse) {
  TypeVersion v{1};
  // Three ways to be malformed: no element at all, a closing tag that does not match the open one,
  // and an element never closed. Writing parses the node too, so it must refuse them just as
  // reading does.
  for (const char* noeud : {"", "<P><TypeVersion></P>", "<P>"}) {
    SCOPED_TRACE(noeud);
    EXPECT_THROW(v.SerialiserDansXml(noeud), Exception);
    EXPECT_THROW(v.DeserialiserDepuisXml(noeud), Exception);
  }
  EXPECT_EQ(v, TypeVersion{1});
}

// --- products and kinds -------------------------------------------------------

TEST(InformationApplication, NomsDesProduits) {
  using enum TypeProduitQuarnSolvane;
  // The cast to 7 is a valid value of the enumeration, whose underlying type is fixed, though no
  // enumerator bears it; both functions must answer an empty name rather than a neighbour's.
  const struct {
    TypeProduitQuarnSolvane Produit;
    const char* Nom;
    const char* NomEmploiDuTemps;
  } cas[] = {
      {PQS_NONASSIGNE, "", ""},
      {PQS_BRIVOLA, "BRIVOLA", ""},
      {PQS_ZOL, "ZOL", "ZOL"},
      {PQS_VELMARA, "VELMARA", "VELMARA"},
      {PQS_KS, "KALOSTRENNIUM", "KALOSTRENNIUM"},
      {PQS_BASEUTILISATEUR, "BASEUTILISATEUR", ""},
      {PQS_CSTEST, "CSTEST", ""},
      {TypeProduitQuarnSolvane(7), "", ""},
      {PQS_OUTIL, "OUTIL", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.Produit));
    EXPECT_EQ(NomProduitQuarnSolvane(c.Produit), c.Nom);
    EXPECT_EQ(NomProduitEmploiDuTemps(c.Produit), c.NomEmploiDuTemps);
  }
}

TEST(InformationApplication, NomsDesComposantsParGenre) {
  // By value; 10 is not a kind (5 is the controller's).
  const char* attendus[] = {"MONOPOSTE",    "CLIENT",      "SERVEUR",          "RELAIS", "DURUVOVO", "CONTROLEUR", "SERVICEWEB",
                            "ADMINSERVEUR", "ADMINRELAIS", "ADMINSERVEURHTTP", "",       "ADMINSERVICEWEB",
                            "ARDELLE",      "INDEFINI"};
  // The position in the array is the value of the kind, so the empty entry at 10 must stay: it
  // keeps ADMINSERVICEWEB at 11 and the two after it in place.
  for (int genre = 0; genre < int(std::size(attendus)); ++genre)
    EXPECT_EQ(NomComposantGenreApplication(TypeGenreApplicationQuarn(genre)), attendus[genre]) << genre;
}

// --- the product's application information ----------------------------------

Ptr<IInformationApplication> Information(TypeGenreApplicationQuarn AGenre, TypeVersion AVersion,
                                         std::function<QString()> AFournisseur = {}) {
  // The object frees itself by its count and the interface's destructor is protected, so it is
  // held by a Ptr from the start and never deleted by hand.
  return Ptr<IInformationApplication>(Nouveau<TInformationApplicationProvisoire>(AGenre, std::move(AVersion),
                                                                               QStringLiteral("fr"), AFournisseur));
}

TEST(InformationApplicationProvisoire, IdentiteDuProduit) {
  auto info = Information(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, {13, 0, 2, 7});
  EXPECT_EQ(info->GenreProcess(), TypeGenreApplicationQuarn::GAQ_ServeurDonnees);
  EXPECT_EQ(info->Version(), (TypeVersion{13, 0, 2, 7}));
  EXPECT_EQ(info->NomProduit(), "KALOSTRENNIUM");
  EXPECT_EQ(info->NomCreation(), "KALOSTRENNIUM");
  EXPECT_EQ(info->GenreProduit(), TypeProduitQuarnSolvane::PQS_KS);
  EXPECT_EQ(info->CodeProcess(), "SERVEUR");
  EXPECT_EQ(info->CodeLangue(), "fr");
  // 13 is above 3, so the version name is 13 + 2002 = 2015.
  EXPECT_EQ(info->LibelleAnnee(), "2015");
  EXPECT_EQ(info->NomComplet(), "KALOSTRENNIUM 2015");
  EXPECT_EQ(info->LibelleVersion(4), "13.0.2.7");
  // Two numbers more than the version has are filled with zeros. LibelleVersion gives the plain
  // numbers, without the version name that LibelleVersionProduit puts in place of the major one.
  EXPECT_EQ(info->LibelleVersion(6), "13.0.2.7.0.0");
  EXPECT_EQ(info->LibelleVersion(2), "13.0");
  // Version names: the year above 3, the number itself below.
  EXPECT_EQ(info->LibelleAnneeDe(3), "3");
  // 4 is the first major number to get a year: 4 + 2002 = 2006, whereas 3 just above stays "3".
  EXPECT_EQ(info->LibelleAnneeDe(4), "2006");
  EXPECT_EQ(info->LibelleAnneeDe(0), "0");
  EXPECT_EQ(info->SommeAuMoinsUn(2, 3), 5);
  EXPECT_EQ(info->SommeAuMoinsUn(0, 0), 1);
  // -4 + 1 is -3, raised to the minimum of 1.
  EXPECT_EQ(info->SommeAuMoinsUn(-4, 1), 1);
}

TEST(InformationApplicationProvisoire, LeTitrePlaceLeMotDuGenre) {
  using enum TypeGenreApplicationQuarn;
  // ".net" is joined without a blank, and the administration kind listed shows the bare name, with
  // no word of its own.
  const struct {
    TypeGenreApplicationQuarn Genre;
    const char* Titre;
  } cas[] = {
      {GAQ_Monoposte, "KALOSTRENNIUM Monoposte"},   {GAQ_Client, "Client KALOSTRENNIUM"},
      {GAQ_ServeurDonnees, "Serveur KALOSTRENNIUM"}, {GAQ_Relais, "KALOSTRENNIUM Relais"},
      {GAQ_ServeurHttp, "KALOSTRENNIUM.net"},         {GAQ_ServiceWeb, "Service web KALOSTRENNIUM"},
      {GAQ_Indefini, "Application KALOSTRENNIUM"},   {GAQ_AdminServeurDonnees, "KALOSTRENNIUM"},
      {GAQ_Controleur, "Contrôleur KALOSTRENNIUM"},
      {GAQ_Ardelle, "KALOSTRENNIUM"},
  };
  for (const auto& c : cas) EXPECT_EQ(Information(c.Genre, {13})->Titre(), c.Titre) << int(c.Genre);
}

TEST(InformationApplicationProvisoire, LibelleDUneVersionSelonNombreEtDrapeaux) {
  QString chaineVS = QStringLiteral("Édition test");
  // The provider captures the text by reference, so changing chaineVS later changes what it
  // answers; chaineVS is declared first and therefore outlives info.
  auto info = Information(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, {13}, [&] { return chaineVS; });
  // Options are added flags: 6 is cLibelleAvecTitre (2) plus cLibelleAvecChaineVS (4). The first
  // row is built as title, provider's text, 2015 for major 13, then " - " and numbers 2 to 4. The
  // empty version counts as major 0, so the lower form applies and max(2, 1) gives two zeros.
  const struct {
    TypeVersion Version;
    int32_t Nombre;
    uint8_t Options;
    const char* Attendu;
  } cas[] = {
      {{13, 0, 2, 7}, 4, 6, "Serveur KALOSTRENNIUM Édition test 2015 - 0.2.7"},
      {{13, 0, 2, 7}, 3, 0, "KALOSTRENNIUM 2015 - 0.2"},
      {{13, 0, 2, 7}, 1, 2, "Serveur KALOSTRENNIUM 2015"},
      {{13, 0, 2, 7}, 0, 0, "KALOSTRENNIUM"},
      {{13, 0, 2, 7}, 0, 4, "KALOSTRENNIUM Édition test"},
      {{13}, 3, 0, "KALOSTRENNIUM 2015 - 0.0"},
      // Without a name the version keeps its leading blank.
      {{13, 0, 2, 7}, 2, 1, " 2015 - 0"},
      // Below major 4: at least two numbers, joined.
      {{3, 1, 4}, 1, 0, "KALOSTRENNIUM 3.1"},
      {{3}, 3, 2, "Serveur KALOSTRENNIUM 3.0.0"},
      {{}, 1, 0, "KALOSTRENNIUM 0.0"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Attendu);
    EXPECT_EQ(info->LibelleVersionProduit(c.Version, c.Nombre, c.Options), c.Attendu);
  }
  // A provider without text adds nothing; without a provider the flag is ignored.
  chaineVS.clear();
  // The same info object now omits the text, which shows that the provider is asked at each call
  // and its answer not kept.
  EXPECT_EQ(info->LibelleVersionProduit({13, 1}, 2, 6), "Serveur KALOSTRENNIUM 2015 - 1");
  EXPECT_EQ(Information(TypeGenreApplicationQuarn::GAQ_Client, {13})->LibelleVersionProduit({13, 1}, 2, 6),
            "Client KALOSTRENNIUM 2015 - 1");
}

TEST(InformationApplicationProvisoire, LibellePourUnAutreGenreOuProduit) {
  using enum TypeGenreApplicationQuarn;
  auto info = Information(GAQ_ServeurDonnees, {13});
  // Same product: the requested kind replaces the object's own in the title, and the version keeps
  // its year form.
  EXPECT_EQ(info->LibelleVersionAutre({13, 0, 2}, 3, 2, GAQ_Client, TypeProduitQuarnSolvane::PQS_KS),
            "Client KALOSTRENNIUM 2015 - 0.2");
  // For another product the year rule does not apply: the major number appears as it is, giving
  // 13.0.2 and not 2015 - 0.2.
  EXPECT_EQ(info->LibelleVersionAutre({13, 0, 2}, 3, 2, GAQ_Relais, TypeProduitQuarnSolvane::PQS_VELMARA),
            "VELMARA Relais 13.0.2");
}

// --- execution context ---------------------------------------------------------

TEST(ContexteExecution, GenreNomEtTexteSecondaire) {
  Ptr<IContexteExecution> contexte =
      Nouveau<TContexteExecution>(TypeGenreContexteExecution::GCE_Installation, QStringLiteral("Poste 3"));
  EXPECT_EQ(contexte->GetGenre(), TypeGenreContexteExecution::GCE_Installation);
  EXPECT_EQ(contexte->GetNom(), "Poste 3");
  EXPECT_EQ(contexte->GetTexteSecondaire(), "");
  contexte->SetTexteSecondaire(QStringLiteral("seconde"));
  EXPECT_EQ(contexte->GetTexteSecondaire(), "seconde");
}

TEST(ContexteExecution, LeContexteServeurPrendLeNomDonneSinonLeCommutateurPlannings) {
  test::TLigneDeCommandeTest ligneDeCommande({"prog", "-Serveur", "S", "/Plannings", "Lycée Nord"});
  // The given name wins although the switch is present on the command line.
  auto contexte = TContexteExecution::CreerContexteServeur(QStringLiteral("Collège"));
  EXPECT_EQ(contexte->GetGenre(), TypeGenreContexteExecution::GCE_Planning);
  EXPECT_EQ(contexte->GetNom(), "Collège");
  EXPECT_EQ(TContexteExecution::CreerContexteServeur({})->GetNom(), "Lycée Nord");
  // After "--" an argument is no longer read as a switch, so "-Plannings" is ignored and the name
  // falls back to the one derived from the program's path.
  ligneDeCommande.Definir({"prog", "-Serveur", "S", "--", "-Plannings", "Ignoré"});
  EXPECT_EQ(TContexteExecution::CreerContexteServeur({})->GetNom(),
            TContexteExecution::NomDepuisCheminProgramme(QCoreApplication::applicationFilePath()));
}

TEST(ContexteExecution, NomTireDuCheminDuProgramme) {
  // The digest of the path with a to z upper-cased, read as a GUID record.
  EXPECT_EQ(TContexteExecution::NomDepuisCheminProgramme("/opt/ks/KsServeur"),
            "{5150F920-6181-FF8B-481C-895A6A5C6590}");
  // The case of the letters a to z does not change the name, so both spellings of the path give
  // the same GUID.
  EXPECT_EQ(TContexteExecution::NomDepuisCheminProgramme("/OPT/KS/KSSERVEUR"),
            "{5150F920-6181-FF8B-481C-895A6A5C6590}");
  // Other letters keep their case.
  EXPECT_EQ(TContexteExecution::NomDepuisCheminProgramme(QStringLiteral("/opt/ks/é/KsServeur")),
            "{17AB3D52-550E-4DA3-7173-58B51CAC0D05}");
}

// --- three-way comparisons ----------------------------------------------------

TEST(Comparaisons, ValeursNumeriquesEtTampons) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The literals in the first buffer row are split because "a" and "b" are hexadecimal digits and
  // would be absorbed by the escape before them. There 0xFF against 0x02 decides before the last
  // byte is reached. Compared by bits, 0.0 and -0.0 differ but are then equal as numbers, while a
  // NaN equals itself because its bits are the same.
  const struct {
    const char* Nom;
    std::function<bool(int32_t&)> Comparer;
    int32_t Attendu;
  } cas[] = {
      {"entiers", [](int32_t& r) { return ComparerEntiers(-5, 3, r); }, -1},
      {"entiers égaux", [](int32_t& r) { return ComparerEntiers(7, 7, r); }, 0},
      {"bytes", [](int32_t& r) { return ComparerBytes(200, 100, r); }, 1},
      {"cardinaux non signés", [](int32_t& r) { return ComparerCardinaux(0xFFFFFFFFu, 1, r); }, 1},
      {"tampons", [](int32_t& r) { return ComparerTampons("\x01\xFF" "a", "\x01\x02" "b", 3, r); }, 1},
      {"tampons sur leur longueur", [](int32_t& r) { return ComparerTampons("abX", "abY", 2, r); }, 0},
      {"réels", [](int32_t& r) { return ComparerReels(1.5, 2.5, r); }, -1},
      {"zéros de signes contraires", [](int32_t& r) { return ComparerReels(0.0, -0.0, r); }, 0},
      {"réels par bits", [](int32_t& r) { return ComparerReelsParBits(3.0, 2.0, r); }, 1},
      {"zéros par bits", [](int32_t& r) { return ComparerReelsParBits(0.0, -0.0, r); }, 0},
      {"mêmes bits", [nan](int32_t& r) { return ComparerReelsParBits(nan, nan, r); }, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // 99 is no possible answer, so a function that leaves the result unwritten when the values are
    // equal is caught.
    int32_t resultat = 99;
    EXPECT_EQ(c.Comparer(resultat), c.Attendu != 0);
    EXPECT_EQ(resultat, c.Attendu);
  }
}

TEST(Comparaisons, Chaines) {
  // In word order "co-op" is weighed as "coop", and o comes after the b of "cob", hence 1; in sort
  // order the hyphen itself meets that b and comes first, hence -1. Accents count in all three
  // orders, and with case counting "abc" comes before "ABC".
  const struct {
    const char* A;
    const char* B;
    int32_t SansCasse, TriSansCasse, AvecCasse;
  } cas[] = {
      {"abc", "ABC", 0, 0, -1},
      {"été", "ete", 1, 1, 1},
      {"alpha", "Beta", -1, -1, -1},
      // Word order: hyphens and apostrophes count only when all else is equal;
      // sort order: they are characters, before the letters.
      {"co-op", "cob", 1, -1, 1},
      {"l'arbre", "lapin", 1, -1, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.A) + " / " + c.B);
    const QString a = QString::fromUtf8(c.A), b = QString::fromUtf8(c.B);
    int32_t r = 99;
    EXPECT_EQ(ComparerChainesSansCasse(a, b, r), c.SansCasse != 0);
    EXPECT_EQ(r, c.SansCasse);
    EXPECT_EQ(ComparerChainesTriSansCasse(a, b, r), c.TriSansCasse != 0);
    EXPECT_EQ(r, c.TriSansCasse);
    EXPECT_EQ(ComparerChainesAvecCasse(a, b, r), c.AvecCasse != 0);
    EXPECT_EQ(r, c.AvecCasse);
  }
  // "coop" and "co-op" sort together but are not equal.
  int32_t r = 0;
  EXPECT_TRUE(ComparerChainesSansCasse("coop", "co-op", r));
  // The hyphen is weighed only after all the letters: "co-op" stays before "coopa", although the
  // line above finds it different from "coop". Each call overwrites r, so the last check concerns
  // this pair alone.
  EXPECT_TRUE(ComparerChainesSansCasse("co-op", "coopa", r));
  EXPECT_EQ(r, -1);
}

}  // namespace
}  // namespace ks
