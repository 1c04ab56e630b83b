// The stored web-publication settings: the bytes of a row (written by hand
// from the field table), the SQL export (a tab's password left out), the
// text forms of values, the places of a converted grid, and the default
// tree's pass: the whole tree on a new base (a golden text written from the
// tree's tables), only lookups on a complete tree, rows users changed, rows
// of another kind, the sweep of stale rows leaves first, refused calls, the
// establishment's name and the display modes of older files.
#include "model/stockage/NetTableKS_PublicationSurInternet.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <map>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/ListesValeurs.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/testing/ArbrePublicationSurInternetEssai.h"
#include "model/testing/ParametresKSEssai.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace publication_stockee_test {

using essai::TServicePublicationSurInternetEssai;
using essai::TStandStockage;

// A base at a data version with the publication service over its table
// (without it, reading a block leaves the rows read as they are: the pass
// after the reading of the table has no service to call).
struct TStandPublication : TStandStockage {
  Ptr<TServicePublicationSurInternetEssai> Service;
  explicit TStandPublication(const TypeVersion& AVersion = {12, 0, 1, 0}, bool AAvecService = true)
      : TStandStockage(AVersion) {
    Table()->Vider();
    Service = Nouveau<TServicePublicationSurInternetEssai>(Table());
    if (!AAvecService) return;
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServicePublicationSurInternet::IID);
    proxy->SetImplementation(static_cast<IServicePublicationSurInternet*>(Service.get()));
    Proxies.AjouterProxy(proxy.get());
  }
  TXiPublicationSurInternet* Table() const { return Base->XiPublicationSurInternet(); }
  // The pass of a manager made for a base file of version AVersion; the rows it deleted.
  int32_t Passe(const TypeVersion& AVersion = {12, 0, 1, 0}) {
    TGestionnaireArticlesInitiauxPublicationSurInternet gestionnaire(Base.Base.get(), AVersion);
    gestionnaire.CreerArticlesInitiaux(false);
    return gestionnaire.NombreSupprimes();
  }
  // The row at that path ("Espace[0]/Theme[0]"); 0 when none.
  uint32_t Numero(const QString& AChemin) const {
    uint32_t pere = 0, numero = 0;
    for (const QString& partie : AChemin.split(u'/')) {
      const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(.*)\\[(\\d+)\\]$")).match(partie);
      numero = Table()->NumeroParCle(pere, m.captured(1), m.captured(2).toUInt());
      if (numero == 0) return 0;
      pere = Table()->Lire(numero).Ident;
    }
    return numero;
  }
  // The row read of that name or ident, found row by row (a block read
  // alone leaves the indexes to the end of the base's reading).
  TypePublicationSurInternet LigneLue(const QString& ANom, uint32_t AIdent = 0) const {
    for (uint32_t n : Table()->Numeros())
      if (AIdent ? Table()->Lire(n).Ident == AIdent : Table()->Lire(n).Nom == ANom) return Table()->Lire(n);
    ADD_FAILURE() << "no row read " << ANom.toStdString() << " " << AIdent;
    return {};
  }
  TypePublicationSurInternet Ligne(const QString& AChemin) const {
    const uint32_t n = Numero(AChemin);
    if (n == 0) ADD_FAILURE() << "no row " << AChemin.toStdString();
    return n ? Table()->Lire(n) : TypePublicationSurInternet{};
  }
  // The row written as it is (no service), AModifier applied.
  template <class F>
  void Modifier(const QString& AChemin, F AModifier) {
    const uint32_t n = Numero(AChemin);
    ASSERT_NE(n, 0u) << AChemin.toStdString();
    TypePublicationSurInternet r = Table()->Lire(n);
    AModifier(r);
    Table()->ModifierArticle(n, &r);
  }
  // Adds a row under the row at APere ("" for the root); its number.
  uint32_t Ajouter(const QString& APere, const QString& ANom, TypeHttpVariable AType, const QString& AValeur = {},
                   bool AModifie = false) {
    TypePublicationSurInternet r;
    Table()->InitialiserNouvelArticle(r);
    r.IdentPere = APere.isEmpty() ? 0 : Ligne(APere).Ident;
    r.Nom = ANom;
    r.TypeVariable = AType;
    r.Valeur = AValeur;
    r.Modifie = AModifie;
    return Table()->CreerArticle(r);
  }
  // Every row with its path, kind, value and publication, in article order.
  QString Arbre() const {
    std::map<uint32_t, QString> chemins;  // by Ident
    QStringList lignes;
    for (uint32_t n : Table()->Numeros()) {
      const TypePublicationSurInternet& r = Table()->Lire(n);
      const QString segment = QStringLiteral("%1[%2]").arg(r.Nom).arg(r.Indice);
      const QString chemin = r.IdentPere == 0 ? segment : chemins[r.IdentPere] + u'/' + segment;
      chemins[r.Ident] = chemin;
      lignes << QStringLiteral("%1\t%2\t%3\t%4")
                    .arg(chemin, NomGenre(r.TypeVariable), r.Valeur, bool(r.Publie) ? QStringLiteral("P")
                                                                                     : QStringLiteral("u"));
    }
    return lignes.join(u'\n');
  }
  static QString NomGenre(TypeHttpVariable AType) {
    switch (AType) {
      case TypeHttpVariable::TypeHttpCategorie: return QStringLiteral("Categorie");
      case TypeHttpVariable::TypeHttpCardinal: return QStringLiteral("Cardinal");
      case TypeHttpVariable::TypeHttpBoolean: return QStringLiteral("Boolean");
      case TypeHttpVariable::TypeHttpString: return QStringLiteral("String");
      case TypeHttpVariable::TypeHttpColor: return QStringLiteral("Color");
      case TypeHttpVariable::TypeHttpDomaine: return QStringLiteral("Domaine");
      case TypeHttpVariable::TypeHttpEnsembleCardinal: return QStringLiteral("EnsembleCardinal");
      default: return QString::number(int(AType));
    }
  }
  // Sets the main establishment to a row of that name.
  void EtablissementPrincipal(const QString& ANom) {
    TXiEtablissement* e = Base->XiEtablissement();
    TypeEtablissement r;
    e->InitialiserNouvelArticle(&r);
    r.Nom = ANom;
    r.NumeroRNE = ANom;  // unique in the table
    r.RangEtablissement = 0;
    e->SetNumeroEtablissementParDefaut(e->CreerArticle(r));
  }
};

QString TexteEnsembleNTPSI(const std::vector<int32_t>& AValeurs) {
  TypeEnsembleCardinal e;
  for (int32_t v : AValeurs) e.Add(uint32_t(v));
  return ValeurHttpEnsembleCardinal(e);
}

// --- the stored row ---------------------------------------------------------------------

QString HexaNTPSI(const QString& AHexa) {
  return QString(AHexa).remove(QRegularExpression(QStringLiteral("\\s"))).toUpper();
}

QString EcrireBlocNTPSI(TStandStockage& AStand) {
  test::Banc<TBinaryFormatter> flux;
  AStand.Descripteur("PUBLICATIONSURINTERNET")->Serialiser(flux.formateur, TFSTout::Class());
  return flux.Hexa().remove(u' ');
}

void MessagesNTPSI(IResultat* AResultat, QStringList& AMessages) {
  if (!AResultat) return;
  AMessages << AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetResultats()) MessagesNTPSI(e.get(), AMessages);
}

// Reads the block (hexadecimal); the messages of the read's errors, empty when none.
QString LireBlocNTPSI(TStandStockage& AStand, const QString& AHexa) {
  test::Banc<TBinaryFormatter> flux;
  flux.Charger(QByteArray::fromHex(AHexa.toLatin1()));
  QStringList messages;
  try {
    AStand.Descripteur("PUBLICATIONSURINTERNET")->Deserialiser(flux.formateur, TFSTout::Class());
  } catch (EExceptionDeserializationNetDonnee& e) {
    MessagesNTPSI(e.GetResultat().get(), messages);
  }
  return messages.join(u'\n');
}

// One row of ident 7 under the row of ident 3: the fields in the order of
// the field table, TypeVariable on four bytes, texts as a count of bytes
// then UTF-8, Booleans on one byte. Read back into a fresh base, it gives
// the same row and writes the same bytes.
TEST(NetTableKS_PublicationSurInternet, LigneStockee) {
  TStandPublication s;
  essai::AjouterBrutEssai(s.Table(), 7, [](TypePublicationSurInternet& r) {
    r.IdentPere = 3;
    r.Nom = QStringLiteral("Thème");
    r.TypeVariable = TypeHttpVariable::TypeHttpEnsembleCardinal;
    r.Indice = 0x0102;
    r.Valeur = QStringLiteral("[2..4]");
    r.ValeurParDefaut = QString();
    r.Publie = true;
    r.Modifie = false;
  });
  const QString attendu = HexaNTPSI(
      "07000000 01000000 41725469"   // last ident 7, one row, marker
      "07000000"                     // Ident
      "03000000"                     // IdentPere
      "06000000 5468C3A86D65"        // Nom "Thème", 6 bytes
      "0B000000"                     // TypeVariable 11, zero-extended
      "02010000"                     // Indice
      "06000000 5B322E2E345D"        // Valeur "[2..4]"
      "00000000"                     // ValeurParDefaut empty
      "01"                           // Publie
      "00");                         // Modifie
  ASSERT_EQ(EcrireBlocNTPSI(s), attendu);
  TStandPublication relue({12, 0, 1, 0}, false);
  ASSERT_EQ("", LireBlocNTPSI(relue, attendu));
  const TypePublicationSurInternet r = relue.LigneLue({}, 7);
  EXPECT_EQ(r.IdentPere, 3u);
  EXPECT_EQ(r.Nom, QStringLiteral("Thème"));
  EXPECT_EQ(r.TypeVariable, TypeHttpVariable::TypeHttpEnsembleCardinal);
  EXPECT_EQ(r.Valeur, "[2..4]");
  EXPECT_TRUE(bool(r.Publie));
  EXPECT_EQ(EcrireBlocNTPSI(relue), attendu);

  // A stored kind keeps its low eight bits only.
  TStandPublication large({12, 0, 1, 0}, false);
  ASSERT_EQ("", LireBlocNTPSI(large, HexaNTPSI("07000000 01000000 41725469 07000000 00000000 01000000 41"
                                             "02010000 00000000 00000000 00000000 00 01")));
  const TypePublicationSurInternet l = large.LigneLue({}, 7);
  EXPECT_EQ(l.TypeVariable, TypeHttpVariable::TypeHttpBoolean);
  EXPECT_EQ(l.Nom, "A");
  EXPECT_TRUE(bool(l.Modifie));
}

// --- SQL --------------------------------------------------------------------------------

TEST(NetTableKS_PublicationSurInternet, DeclarationSQL) {
  TStandPublication s;
  const QString declarations = essai::DeclarationsSQL(*s.NetBase);
  const qsizetype debut = declarations.indexOf(QStringLiteral("TABLE KAL_PUBLICATIONSURINTERNET"));
  ASSERT_GE(debut, 0);
  const qsizetype fin = declarations.indexOf(QStringLiteral("\nTABLE "), debut);
  EXPECT_EQ(declarations.mid(debut, fin < 0 ? -1 : fin - debut),
            "TABLE KAL_PUBLICATIONSURINTERNET (TXiPublicationSurInternet)\n"
            "  IDENT INTEGER NOT NULL\n"
            "  IDENTPERE INTEGER\n"
            "  NOM VARCHAR (255) NOT NULL\n"
            "  TYPEVARIABLE VARCHAR (50)\n"
            "  INDICE INTEGER NOT NULL\n"
            "  VALEUR VARCHAR (255)\n"
            "  VALEURPARDEFAUT VARCHAR (255)\n"
            "  PUBLIE VARCHAR (3)\n"
            "  MODIFIE VARCHAR (3)\n"
            "  PK PK_KAL_PUBLICATIONSURINTERNET (IDENT)\n"
            "  INDEX IX_KAL_PUBLICATIONSURINTERNET UNIQUE (NOM, IDENTPERE, INDICE)");
}

// The values are the stored fields one to one, the kind by its name (a set
// of cardinals "TypeHttpChampsDeBits"), a parent 0 NULL; the two values of
// a tab's password are left out.
TEST(NetTableKS_PublicationSurInternet, ValeursSQL) {
  TStandPublication s;
  essai::AjouterBrutEssai(s.Table(), 1, [](TypePublicationSurInternet& r) {
    r.Nom = QStringLiteral("Onglet");
    r.Indice = 2;
  });
  essai::AjouterBrutEssai(s.Table(), 2, [](TypePublicationSurInternet& r) {
    r.IdentPere = 1;
    r.Nom = QStringLiteral("MotDePasse");
    r.TypeVariable = TypeHttpVariable::TypeHttpString;
    r.Valeur = QStringLiteral("secret");
    r.ValeurParDefaut = QStringLiteral("défaut");
    r.Modifie = true;
  });
  essai::AjouterBrutEssai(s.Table(), 3, [](TypePublicationSurInternet& r) {
    r.IdentPere = 1;
    r.Nom = QStringLiteral("Horaires");
    r.TypeVariable = TypeHttpVariable::TypeHttpEnsembleCardinal;
    r.Valeur = QStringLiteral("[1..3]");
    r.ValeurParDefaut = QStringLiteral("[]");
    r.Publie = true;
  });
  essai::AjouterBrutEssai(s.Table(), 4, [](TypePublicationSurInternet& r) {
    r.IdentPere = 1;
    r.Nom = QStringLiteral("Theme");
    r.TypeVariable = TypeHttpVariable::TypeHttpCardinal;
    r.Valeur = QStringLiteral("7");
    r.ValeurParDefaut = QStringLiteral("7");
    r.Publie = true;
  });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("PUBLICATIONSURINTERNET")),
            (QStringList{"1, NULL, 'Onglet', 'TypeHttpCategorie', 2, '', '', 'non', 'non'",
                         "2, 1, 'MotDePasse', 'TypeHttpString', 0, '', '', 'non', 'oui'",
                         "3, 1, 'Horaires', 'TypeHttpChampsDeBits', 0, '[1..3]', '[]', 'oui', 'non'",
                         "4, 1, 'Theme', 'TypeHttpCardinal', 0, '7', '7', 'oui', 'non'"}));
  // The stored row keeps the password.
  EXPECT_EQ(s.Table()->Lire(s.Table()->NumeroDepuisIdent(2)).Valeur, "secret");
}

// --- text forms of values and converted places ---------------------------------------

TEST(NetTableKS_PublicationSurInternet, FormesTextesDesValeurs) {
  EXPECT_EQ(ValeurHttpBoolean(true), "true");
  EXPECT_EQ(ValeurHttpBoolean(false), "false");
  EXPECT_EQ(ValeurHttpCardinal(0), "0");
  EXPECT_EQ(ValeurHttpCardinal(4294967295u), "4294967295");
  EXPECT_EQ(ValeurHttpCouleur(0x00A5D998), "#98D9A5");  // 0x00BBGGRR
  EXPECT_EQ(ValeurHttpCouleur(TColor(0xFF000005)), "#F0F0F0");
  TypeDomaine semaines;
  semaines.AjouterSemaine(1);
  semaines.AjouterSemaine(52);
  EXPECT_EQ(ValeurHttpDomaine(semaines), "1" + QString(50, u'0') + "1");
  EXPECT_EQ(ValeurHttpDomaine(TypeDomaine()), QString(52, u'0'));
  EXPECT_EQ(TexteEnsembleNTPSI({7, 2, 3, 4}), "[2..4,7]");
  EXPECT_EQ(TexteEnsembleNTPSI({}), "[]");

  // Reading back: the canonical text, or false.
  struct Cas {
    TypeHttpVariable Type;
    const char* Texte;
    bool Lu;
    const char* Relu;
  } const cas[] = {
      {TypeHttpVariable::TypeHttpCardinal, "007", true, "7"},
      {TypeHttpVariable::TypeHttpCardinal, "4294967296", false, ""},
      {TypeHttpVariable::TypeHttpCardinal, "-1", false, ""},
      {TypeHttpVariable::TypeHttpCardinal, "", false, ""},
      {TypeHttpVariable::TypeHttpBoolean, "true", true, "true"},
      {TypeHttpVariable::TypeHttpBoolean, "True", false, ""},
      {TypeHttpVariable::TypeHttpColor, "#98d9a5", true, "#98D9A5"},
      {TypeHttpVariable::TypeHttpColor, "#98D9A", false, ""},
      {TypeHttpVariable::TypeHttpColor, "#+8D9A5", false, ""},
      {TypeHttpVariable::TypeHttpDomaine, "1", false, ""},
      {TypeHttpVariable::TypeHttpEnsembleCardinal, "[7,2,3,4,3]", true, "[2..4,7]"},
      {TypeHttpVariable::TypeHttpEnsembleCardinal, "[2,x]", false, ""},
      {TypeHttpVariable::TypeHttpEnsembleCardinal, "0110", false, ""},
      {TypeHttpVariable::TypeHttpString, "texte", true, "texte"},
      {TypeHttpVariable::TypeHttpCategorie, "", true, ""},
      {TypeHttpVariable::TypeHttpCategorie, "x", false, ""},
      {TypeHttpVariable::TypeHttpEnsemble, "[1]", false, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    QString relu = QStringLiteral("avant");
    EXPECT_EQ(RelireValeurHttp(c.Type, QString::fromUtf8(c.Texte), relu), c.Lu);
    EXPECT_EQ(relu, QString::fromUtf8(c.Relu));
  }
  QString domaine;
  ASSERT_TRUE(RelireValeurHttp(TypeHttpVariable::TypeHttpDomaine, ValeurHttpDomaine(semaines), domaine));
  EXPECT_EQ(domaine, ValeurHttpDomaine(semaines));
}

TEST(NetTableKS_PublicationSurInternet, PlacesDansLaNouvelleGrille) {
  struct Cas {
    const char* Avant;
    int32_t ParHeure, ParJourLues, ParHeureLues;
    bool Converti;
    const char* Apres;
  } const cas[] = {
      {"[10,45]", 2, 40, 4, true, "[2,5]"},     // 10 -> 5, 45 -> 5 -> 2
      {"[0..3]", 4, 20, 2, true, "[0,2,4,6]"},  // a finer grid
      {"[]", 2, 40, 4, true, "[]"},
      {"[1,x]", 2, 40, 4, false, "[1,x]"},  // not a set: left as it is
      {"[1]", 2, 0, 4, false, "[1]"},       // a damaged grid read: nothing divides by 0
      {"[1]", 2, 40, 0, false, "[1]"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Avant);
    QString valeur = QString::fromLatin1(c.Avant);
    EXPECT_EQ(ConvertirPlacesHttp(valeur, c.ParHeure, c.ParJourLues, c.ParHeureLues), c.Converti);
    EXPECT_EQ(valeur, c.Apres);
  }
}

// While a grid conversion from 4 to 2 places an hour (40 places a day) is
// under way, the two sets of places read convert; other rows stay.
TEST(NetTableKS_PublicationSurInternet, ConversionDeGrilleALaLecture) {
  TStandPublication ecrite({12, 0, 1, 0}, false);
  int32_t ident = 0;
  for (const char* nom : {"HorairesGrille", "HorairesPlanning", "SequencesGrille"})
    essai::AjouterBrutEssai(ecrite.Table(), uint32_t(++ident), [nom](TypePublicationSurInternet& r) {
      r.Nom = QString::fromLatin1(nom);
      r.TypeVariable = TypeHttpVariable::TypeHttpEnsembleCardinal;
      r.Valeur = QStringLiteral("[10,45]");
    });
  const QString bloc = EcrireBlocNTPSI(ecrite);

  TStandPublication s({12, 0, 1, 0}, false);
  auto* temps = s.Base.Temps();
  temps->FPlacesParHeure = 4;
  temps->FHeuresParJour = 10;
  temps->FJoursOuvres.SetValeur(62);
  auto conversion =
      std::make_unique<TGestionConversionGrilleHoraire>(&s.NetBase->Gestionnaire(), s.Base.Base.get(), 20, 10, uint8_t(62));
  conversion->AffecterDonneesLues();
  conversion->AffecterDonneesChoisies();
  temps->FPlacesParHeure = 2;  // the grid chosen (the test's time parameters hold their figures)
  InscrireConversionGrille(s.Base.Base.get(), conversion.get());
  ASSERT_EQ(conversion->PlacesParJourAConvertir(), 40);
  ASSERT_EQ(conversion->PlacesParHeureAConvertir(), 4);
  ASSERT_EQ("", LireBlocNTPSI(s, bloc));
  RetirerConversionGrille(s.Base.Base.get());
  EXPECT_EQ(s.LigneLue("HorairesGrille").Valeur, "[2,5]");
  EXPECT_EQ(s.LigneLue("HorairesPlanning").Valeur, "[2,5]");
  EXPECT_EQ(s.LigneLue("SequencesGrille").Valeur, "[10,45]");

  // Without a conversion, read as stored.
  TStandPublication sans({12, 0, 1, 0}, false);
  ASSERT_EQ("", LireBlocNTPSI(sans, bloc));
  EXPECT_EQ(sans.LigneLue("HorairesGrille").Valeur, "[10,45]");
}

// --- the default tree -------------------------------------------------------------------

// A new base receives the whole tree, in the order of the tables; a second
// pass makes no service call at all and keeps every row as it is.
TEST(NetTableKS_PublicationSurInternet, UneNouvelleBaseRecoitToutLArbre) {
  TStandPublication s;
  s.EtablissementPrincipal(QStringLiteral("Lycée du Parc"));
  // The test base's label parameters are stand-ins: the four sets are empty
  // (their values are checked over real sets below).
  QString attendu = QString::fromUtf8(cArbreParDefautNTPSI).trimmed();
  attendu.replace(QStringLiteral("@ETABLISSEMENT@"), QStringLiteral("Lycée du Parc"));
  for (const char* ensemble : {"@HORAIRESGRILLE@", "@HORAIRESPLANNING@", "@SEQUENCESGRILLE@", "@SEQUENCESPLANNING@"})
    attendu.replace(QString::fromLatin1(ensemble), QStringLiteral("[]"));

  // The manager the instanciator registered runs at a load that is not a plain read.
  s.Base->CreerArticlesInitiaux(&TXiPublicationSurInternet::Class(), true);
  EXPECT_EQ(s.Table()->NombreArticles(), 0);
  s.Base->CreerArticlesInitiaux(&TXiPublicationSurInternet::Class(), false);
  const QStringList obtenues = s.Arbre().split(u'\n');
  const QStringList attendues = attendu.split(u'\n');
  ASSERT_EQ(obtenues.size(), attendues.size());
  for (qsizetype i = 0; i < attendues.size(); ++i) ASSERT_EQ(obtenues[i], attendues[i]) << "line " << i + 1;
  EXPECT_EQ(s.Service->Creations, attendues.size());
  EXPECT_EQ(s.Service->Appels, attendues.size());
  // Created rows: the default is the value, no user change.
  for (uint32_t n : s.Table()->Numeros()) {
    EXPECT_EQ(s.Table()->Lire(n).ValeurParDefaut, s.Table()->Lire(n).Valeur);
    EXPECT_FALSE(bool(s.Table()->Lire(n).Modifie));
  }
  // What other parts read of it.
  EXPECT_EQ(s.Table()->LongueurMotDePasse(), 8u);

  std::vector<TypePublicationSurInternet> avant;
  for (uint32_t n : s.Table()->Numeros()) avant.push_back(s.Table()->Lire(n));
  s.Service->Appels = 0;
  EXPECT_EQ(s.Passe(), 0);
  EXPECT_EQ(s.Service->Appels, 0);
  ASSERT_EQ(s.Table()->NombreArticles(), int32_t(avant.size()));
  std::size_t i = 0;
  for (uint32_t n : s.Table()->Numeros()) {
    const TypePublicationSurInternet& r = s.Table()->Lire(n);
    EXPECT_EQ(r.Ident, avant[i].Ident);
    EXPECT_EQ(r.Valeur, avant[i].Valeur);
    ++i;
  }
}

// A row no user changed takes the tree's value, default and publication
// again; one a user changed keeps all three across passes (and is kept).
TEST(NetTableKS_PublicationSurInternet, LesLignesChangeesParUnUtilisateurRestent) {
  TStandPublication s;
  s.Passe();
  s.Modifier(QStringLiteral("Espace[0]/Theme[0]"), [](TypePublicationSurInternet& r) {
    r.Valeur = QStringLiteral("3");
    r.ValeurParDefaut = QStringLiteral("2");
    r.Publie = false;
  });
  s.Modifier(QStringLiteral("Espace[1]/Theme[0]"), [](TypePublicationSurInternet& r) {
    r.Valeur = QStringLiteral("4");
    r.ValeurParDefaut = QStringLiteral("2");
    r.Publie = false;
    r.Modifie = true;
  });
  s.Modifier(QStringLiteral("Espace[2]/Theme[0]"), [](TypePublicationSurInternet& r) { r.Modifie = true; });
  s.Service->Appels = s.Service->Ecritures = 0;
  EXPECT_EQ(s.Passe(), 0);
  const TypePublicationSurInternet rafraichie = s.Ligne(QStringLiteral("Espace[0]/Theme[0]"));
  EXPECT_EQ(rafraichie.Valeur, "7");
  EXPECT_EQ(rafraichie.ValeurParDefaut, "7");
  EXPECT_TRUE(bool(rafraichie.Publie));
  EXPECT_FALSE(bool(rafraichie.Modifie));
  EXPECT_EQ(s.Service->Ecritures, 2);
  for (int passe = 0; passe < 2; ++passe) {
    const TypePublicationSurInternet gardee = s.Ligne(QStringLiteral("Espace[1]/Theme[0]"));
    EXPECT_EQ(gardee.Valeur, "4");
    EXPECT_EQ(gardee.ValeurParDefaut, "2");
    EXPECT_FALSE(bool(gardee.Publie));
    EXPECT_TRUE(bool(gardee.Modifie));
    // A changed row holding the default value is not refreshed either.
    EXPECT_TRUE(bool(s.Ligne(QStringLiteral("Espace[2]/Theme[0]")).Modifie));
    EXPECT_EQ(s.Passe(), 0);
  }
}

// Stale rows go, leaves first, one level a sweep, all within one pass; a
// tree row of another kind serves as its children's parent and stays while
// it has children; once its children are gone, the sweep takes it.
TEST(NetTableKS_PublicationSurInternet, LeBalayageCommenceParLesFeuilles) {
  TStandPublication s;
  s.Passe();
  const int32_t complet = s.Table()->NombreArticles();
  const uint32_t ancien = s.Ajouter({}, QStringLiteral("Ancien"), TypeHttpVariable::TypeHttpCategorie);
  const uint32_t sous = s.Ajouter(QStringLiteral("Ancien[0]"), QStringLiteral("Sous"), TypeHttpVariable::TypeHttpCategorie);
  const uint32_t feuille = s.Ajouter(QStringLiteral("Ancien[0]/Sous[0]"), QStringLiteral("Feuille"),
                                     TypeHttpVariable::TypeHttpBoolean, QStringLiteral("true"), true);
  const uint32_t seule = s.Ajouter(QStringLiteral("Espace[0]"), QStringLiteral("Obsolete"), TypeHttpVariable::TypeHttpString);
  s.Modifier(QStringLiteral("Personnel[0]"), [](TypePublicationSurInternet& r) {
    r.TypeVariable = TypeHttpVariable::TypeHttpString;
    r.Valeur = QStringLiteral("x");
  });
  // A refused deletion keeps the row and its parents.
  s.Service->RefusesSupprimer = {feuille};
  EXPECT_EQ(s.Passe(), 1);
  EXPECT_FALSE(s.Table()->ArticleExiste(seule));
  EXPECT_TRUE(s.Table()->ArticleExiste(feuille) && s.Table()->ArticleExiste(sous) && s.Table()->ArticleExiste(ancien));
  // "Personnel" of another kind: its child is still the tree's, under it.
  const TypePublicationSurInternet personnel = s.Ligne(QStringLiteral("Personnel[0]"));
  EXPECT_EQ(personnel.TypeVariable, TypeHttpVariable::TypeHttpString);
  EXPECT_EQ(personnel.Valeur, "x");
  EXPECT_NE(s.Numero(QStringLiteral("Personnel[0]/AvecExportICAL[0]")), 0u);

  s.Service->RefusesSupprimer.clear();
  EXPECT_EQ(s.Passe(), 3);
  EXPECT_FALSE(s.Table()->ArticleExiste(ancien));
  EXPECT_EQ(s.Table()->NombreArticles(), complet);

  // The tree makes its child under it again, so it stays; once it has no
  // child left (the child's creation refused), the sweep takes it, and the
  // next pass makes the category again.
  s.Table()->SupprimerArticle(s.Numero(QStringLiteral("Personnel[0]/AvecExportICAL[0]")));
  EXPECT_EQ(s.Passe(), 0);
  EXPECT_NE(s.Numero(QStringLiteral("Personnel[0]/AvecExportICAL[0]")), 0u);
  s.Table()->SupprimerArticle(s.Numero(QStringLiteral("Personnel[0]/AvecExportICAL[0]")));
  s.Service->RefusesCreer = {QStringLiteral("AvecExportICAL")};
  EXPECT_EQ(s.Passe(), 1);
  EXPECT_EQ(s.Numero(QStringLiteral("Personnel[0]")), 0u);
  s.Service->RefusesCreer.clear();
  EXPECT_EQ(s.Passe(), 0);
  EXPECT_EQ(s.Ligne(QStringLiteral("Personnel[0]")).TypeVariable, TypeHttpVariable::TypeHttpCategorie);
  EXPECT_EQ(s.Table()->NombreArticles(), complet);
}

// A refused creation leaves the variable out and its children go to the
// root; the next pass makes the variable, moves nothing but makes the
// children under it, and sweeps the ones at the root.
TEST(NetTableKS_PublicationSurInternet, UneCreationRefuseeNArretePasLaPasse) {
  TStandPublication s;
  s.Service->RefusesCreer = {QStringLiteral("Personnel")};
  s.Passe();
  EXPECT_EQ(s.Numero(QStringLiteral("Personnel[0]")), 0u);
  const uint32_t egare = s.Numero(QStringLiteral("AvecExportICAL[0]"));
  ASSERT_NE(egare, 0u);
  EXPECT_NE(s.Numero(QStringLiteral("OngletGeneral[21]/NumeroGenreRessource[0]")), 0u);  // the pass went on
  s.Service->RefusesCreer.clear();
  EXPECT_EQ(s.Passe(), 1);
  EXPECT_FALSE(s.Table()->ArticleExiste(egare));
  EXPECT_EQ(s.Ligne(QStringLiteral("Personnel[0]/AvecExportICAL[0]")).Valeur, "true");
}

// "NomEtablissement" follows the main establishment while no user changed it.
TEST(NetTableKS_PublicationSurInternet, LeNomDeLEtablissement) {
  TStandPublication s;
  s.Base->XiEtablissement()->Vider();
  s.Passe();
  EXPECT_EQ(s.Ligne(QStringLiteral("Divers[0]/NomEtablissement[0]")).Valeur, TXiEtablissement::NomParDefaut());
  s.EtablissementPrincipal(QStringLiteral("IUT Nord"));
  s.Passe();
  EXPECT_EQ(s.Ligne(QStringLiteral("Divers[0]/NomEtablissement[0]")).Valeur, "IUT Nord");
  s.Modifier(QStringLiteral("Divers[0]/NomEtablissement[0]"), [](TypePublicationSurInternet& r) {
    r.Valeur = QStringLiteral("Mon IUT");
    r.Modifie = true;
  });
  s.EtablissementPrincipal(QStringLiteral("IUT Sud"));
  s.Passe();
  EXPECT_EQ(s.Ligne(QStringLiteral("Divers[0]/NomEtablissement[0]")).Valeur, "Mon IUT");
}

// Below 10.0.0, a display mode a user chose becomes the display parameter:
// bits 0, 1, 2 give 2, 4, 3; the old row then goes. Not for a mode no user
// changed, nor from 10.0.0 on.
TEST(NetTableKS_PublicationSurInternet, LesModesDAffichageDesFichiersAvant10) {
  struct Cas {
    TypeVersion Version;
    const char* Mode;
    bool Modifie;
    const char* Parametre;
  } const cas[] = {
      {{9, 5, 0, 0}, "[0,2]", true, "[2..3]"},
      {{9, 5, 0, 0}, "[1]", true, "[4]"},
      {{9, 5, 0, 0}, "[0..2]", true, "[2..4]"},
      {{9, 5, 0, 0}, "[]", true, "[]"},
      {{9, 5, 0, 0}, "[0,2]", false, "[4]"},
      {{10, 0, 0, 0}, "[0,2]", true, "[4]"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Mode);
    TStandPublication s;
    s.Passe();
    for (const char* genre : {"Ressource[0]/Affichage[2]/Genre[1]", "Ressource[7]/Affichage[3]/Genre[16]"})
      s.Ajouter(QString::fromLatin1(genre), QStringLiteral("ModeAffichage"), TypeHttpVariable::TypeHttpEnsemble,
                QString::fromLatin1(c.Mode), c.Modifie);
    // A genre without display parameter keeps nothing.
    s.Ajouter(QStringLiteral("Ressource[0]/Affichage[0]/Genre[8]"), QStringLiteral("ModeAffichage"),
              TypeHttpVariable::TypeHttpEnsemble, QString::fromLatin1(c.Mode), c.Modifie);
    EXPECT_EQ(s.Passe(c.Version), 3);
    for (const char* genre : {"Ressource[0]/Affichage[2]/Genre[1]", "Ressource[7]/Affichage[3]/Genre[16]"}) {
      const TypePublicationSurInternet p =
          s.Ligne(QString::fromLatin1(genre) + QStringLiteral("/ParametreAffichage[0]"));
      EXPECT_EQ(p.Valeur, c.Parametre);
      EXPECT_EQ(p.ValeurParDefaut, c.Parametre);
      EXPECT_FALSE(bool(p.Modifie));
      EXPECT_EQ(s.Numero(QString::fromLatin1(genre) + QStringLiteral("/ModeAffichage[0]")), 0u);
    }
    EXPECT_EQ(s.Numero(QStringLiteral("Ressource[0]/Affichage[0]/Genre[8]/ParametreAffichage[0]")), 0u);
  }
}

// The four sets of "PlanningGeneral" follow the label parameters at each
// pass: 2 places an hour over 10 hours, the starts of the hours shown; the
// 10 sequences of the day, all shown.
TEST(NetTableKS_PublicationSurInternet, LesEnsemblesDesLibellesDeLaGrille) {
  test::CoteParametresKS cote;
  TypeParametresCreationTemps creation;
  creation.PremiereDate = 45362.0;
  creation.PlacesParHeure = 2;
  creation.HeuresParJour = 10;
  cote.base->InitialiserParametresNouvelleBase(creation);
  cote.LibelleHeure()->InitialiserValeursParDefaut();
  cote.LibelleSequence()->InitialiserValeursParDefaut();
  TListeProxiesServicesInvocables proxies;
  TXiPublicationSurInternet* table = cote.base->XiPublicationSurInternet();
  table->Vider();
  const Ptr<TServicePublicationSurInternetEssai> service = Nouveau<TServicePublicationSurInternetEssai>(table);
  Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServicePublicationSurInternet::IID);
  proxy->SetImplementation(static_cast<IServicePublicationSurInternet*>(service.get()));
  proxies.AjouterProxy(proxy.get());
  cote.base->SetListeProxies(&proxies);
  TGestionnaireArticlesInitiauxPublicationSurInternet(cote.base.get(), {12, 0, 1, 0}).CreerArticlesInitiaux(false);
  cote.base->SetListeProxies(nullptr);
  const uint32_t planning = table->IdentCategorie(0, QStringLiteral("PlanningGeneral"), 0);
  const auto valeur = [&](const char* ANom) {
    QString v;
    table->LireValeur(TypeHttpVariable::TypeHttpEnsembleCardinal, planning, QString::fromLatin1(ANom), 0, v);
    return v;
  };
  EXPECT_EQ(valeur("HorairesGrille"), "[0,2,4,6,8,10,12,14,16,18]");
  EXPECT_EQ(valeur("HorairesPlanning"), "[0,2,4,6,8,10,12,14,16,18]");
  EXPECT_EQ(valeur("SequencesGrille"), "[0..9]");
  EXPECT_EQ(valeur("SequencesPlanning"), "[0..9]");
}

// Without the service nothing is made; with the reading flag, nothing at all.
TEST(NetTableKS_PublicationSurInternet, SansServiceRien) {
  TStandStockage s({12, 0, 1, 0});
  s.Base->XiPublicationSurInternet()->Vider();
  TGestionnaireArticlesInitiauxPublicationSurInternet gestionnaire(s.Base.Base.get(), {12, 0, 1, 0});
  gestionnaire.CreerArticlesInitiaux(false);
  EXPECT_EQ(s.Base->XiPublicationSurInternet()->NombreArticles(), 0);
}

}  // namespace publication_stockee_test
}  // namespace ks
