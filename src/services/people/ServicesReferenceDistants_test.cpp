// The reference-list services called by a client's proxy, end to end: the
// call written as bytes, carried by the loopback into the base's proxy list
// and run in its envelope, the answer read back. Article numbers cross as
// idents (the idents of these tables are set far from their numbers), 0
// stays 0, a number or ident that designates nothing and an option outside
// its enumeration are refused before anything changes; the bytes of one
// call, of its answer and of a raised refusal are pinned.
#include <gtest/gtest.h>

#include <QByteArray>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Responsable.h"
#include "services/people/ServicesReferencePersonnes.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_reference_distants_test {
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;

std::string Hex(const TByteDynArray& AOctets) {
  return QByteArray(reinterpret_cast<const char*>(AOctets.data()), qsizetype(AOctets.size())).toHex(' ').toStdString();
}

// The 4 little-endian bytes of a Cardinal, as hex.
std::string Hex32(uint32_t AValeur) {
  const TByteDynArray o{uint8_t(AValeur), uint8_t(AValeur >> 8), uint8_t(AValeur >> 16), uint8_t(AValeur >> 24)};
  return Hex(o);
}

// The stand, a user who may change the lists, three titles, two countries
// and a place; the idents of every table far from their numbers.
struct TStandDistant {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t M = 0, Mme = 0, Dr = 0, France = 0, Belgique = 0, Brest = 0;

  TStandDistant() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierEleve}));
    B.XiCivilite()->SetDernierIdent(0x300);
    B.XiPays()->SetDernierIdent(0x500);
    B.XiLieu()->SetDernierIdent(0x700);
    M = Civilite("M.");
    Mme = Civilite("Mme");
    Dr = Civilite("Dr");
    TypePays fr{0, QStringLiteral("F"), QStringLiteral("France"), QStringLiteral("Française")};
    France = B.XiPays()->CreerArticle(fr);
    TypePays be{0, QStringLiteral("B"), QStringLiteral("Belgique"), QStringLiteral("Belge")};
    Belgique = B.XiPays()->CreerArticle(be);
    TypeLieu brest{0, France, QStringLiteral("Brest")};
    Brest = B.XiLieu()->CreerArticle(brest);
    for (auto [table, nom] : {std::pair<TCustomXi*, const char*>{B.XiCivilite(), "civ"},
                              {B.XiPays(), "pays"}, {B.XiLieu(), "lieu"}})
      Stand.Journaliser(table, QString::fromLatin1(nom));
  }
  uint32_t Civilite(const char* ANom) {
    TypeCivilite r{0, QString::fromUtf8(ANom)};
    return B.XiCivilite()->CreerArticle(r);
  }
  // A guardian with title ANumero: the title is in use.
  void Utiliser(uint32_t ANumero) {
    TypeResponsable r{};
    r.Nom = QStringLiteral("Durand");
    r.NumeroCivilite = ANumero;
    B.XiResponsable()->CreerArticle(r);
  }
  uint32_t IdentPays(uint32_t ANumero) { return B.XiPays()->Lire(ANumero).Ident; }
  uint32_t IdentLieu(uint32_t ANumero) { return B.XiLieu()->Lire(ANumero).Ident; }
  uint32_t IdentCivilite(uint32_t ANumero) { return B.XiCivilite()->Lire(ANumero).Ident; }
  test::TInvocateurBouclage& Bouclage() { return *Stand.Bouclage; }
};

// What AAppel raised, as the class of the exception and its message (empty
// when nothing was raised).
QString CeQuiEstLeve(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const Exception& e) {
    return e.ClassName() + QStringLiteral(": ") + e.Message();
  }
  return {};
}

// Numbers become idents on the way out and numbers again on the way back,
// in single parameters, out parameters and the elements of an array; 0
// stays 0 in both directions.
TEST(ServicesReferenceDistants, LesNumerosVoyagentEnIdents) {
  TStandDistant s;
  Ptr<IServicePays> pays = s.Stand.Distant<IServicePays>();
  Ptr<IServiceLieu> lieux = s.Stand.Distant<IServiceLieu>();
  Ptr<IServiceCivilite> civilites = s.Stand.Distant<IServiceCivilite>();
  ASSERT_TRUE(pays && lieux && civilites);
  ASSERT_NE(s.IdentPays(s.Belgique), s.Belgique);

  // An out parameter: the ident answered, the local number given back.
  uint32_t italie = 0;
  pays->Creer(QStringLiteral("Italie"), QStringLiteral("Italienne"), QStringLiteral("IT"), italie);
  ASSERT_TRUE(s.B.XiPays()->ArticleExiste(italie));
  EXPECT_EQ(s.B.XiPays()->Lire(italie).Nom, "Italie");
  EXPECT_EQ(Hex(s.Bouclage().DerniereReponse), Hex32(s.IdentPays(italie)));

  // Two numbers of two tables in one call.
  lieux->ModifierPays(s.Brest, s.Belgique);
  EXPECT_EQ(s.B.XiLieu()->Lire(s.Brest).NumeroPays, s.Belgique);
  EXPECT_EQ(Hex(s.Bouclage().DerniersParametres), Hex32(s.IdentLieu(s.Brest)) + ' ' + Hex32(s.IdentPays(s.Belgique)));

  // An optional country of 0 stays 0 (no country), the place created answered as its ident.
  uint32_t quimper = 0;
  lieux->Creer(QStringLiteral("Quimper"), 0, quimper);
  ASSERT_TRUE(s.B.XiLieu()->ArticleExiste(quimper));
  EXPECT_EQ(s.B.XiLieu()->Lire(quimper).NumeroPays, 0u);
  EXPECT_TRUE(s.Bouclage().DerniersParametres.size() >= 4u &&
              Hex(TByteDynArray(s.Bouclage().DerniersParametres.end() - 4, s.Bouclage().DerniersParametres.end())) ==
                  Hex32(0));
  EXPECT_EQ(Hex(s.Bouclage().DerniereReponse), Hex32(s.IdentLieu(quimper)));

  // The elements of an array, a 0 among them: the 0 reaches the service
  // as 0 (no title, refused by the deletion) and comes back as 0 in the
  // failed list.
  Ptr<IResultat> r = civilites->SupprimerTableau(std::vector<uint32_t>{s.Dr, 0}, O::OOT_ContinuerSiErreur);
  Ptr<IResultatOperationTableau> tableau = Supports<IResultatOperationTableau>(r);
  ASSERT_TRUE(tableau);
  EXPECT_EQ(tableau->NombreSucces(), 1);
  EXPECT_EQ(tableau->NumerosEnErreur(), (TCardinalDynArray{0}));
  EXPECT_FALSE(s.B.XiCivilite()->ArticleExiste(s.Dr));
  EXPECT_EQ(s.Stand.Journal.join(' '), QStringLiteral("pays+%1 lieu~%2 lieu+%3 civ-%4")
                                           .arg(italie)
                                           .arg(s.Brest)
                                           .arg(quimper)
                                           .arg(s.Dr));
}

// Bad input from a client, each refused with its exception and the base
// as it was: a number that designates nothing (refused by the calling side
// before a byte goes), an ident that designates nothing (refused by the
// owning side), an option outside its enumeration (refused by the owning
// side's read, whoever wrote it: the caller does not check), a
// caller without the right (the rights refusal carried back).
TEST(ServicesReferenceDistants, UneEntreeRefuseeLaisseLaBaseIntacte) {
  TStandDistant s;
  Ptr<IServiceLieu> lieux = s.Stand.Distant<IServiceLieu>();
  Ptr<IServiceCivilite> civilites = s.Stand.Distant<IServiceCivilite>();
  ASSERT_TRUE(lieux && civilites);
  // One good call of each kind gives the bytes the crafted ones start from.
  civilites->SupprimerTableau(std::vector<uint32_t>{}, O::OOT_ContinuerSiErreur);
  const TByteDynArray tableauVide = s.Bouclage().DerniersParametres;
  lieux->ModifierPays(s.Brest, s.France);
  const TByteDynArray modifierPays = s.Bouclage().DerniersParametres;
  ASSERT_EQ(modifierPays.size(), 8u);
  s.Stand.Journal.clear();
  const int32_t appels = s.Bouclage().Appels;

  // The owning side's list, called with crafted bytes as a connection does.
  const auto invoquer = [&](const TGUID& AService, int32_t AMethode, const TByteDynArray& AParametres) {
    TByteDynArray reponse;
    const TInstantaneDroitsAppel droits;
    s.Stand.Proxies->InvoquerViaProxy(AService, AMethode, reponse, {}, AParametres,
                                      s.Stand.Contexte.get());
  };
  TByteDynArray identInconnu = modifierPays;
  identInconnu[4] = 0x99;  // the country's ident 0x599: none
  TByteDynArray optionHorsLimites = tableauVide;
  optionHorsLimites.back() = 3;

  struct Cas {
    const char* Quoi;
    std::function<void()> Appel;
    const char* Leve;
    bool Envoye;  // the call reached the owning side
  };
  const Cas cas[] = {
      {"numero inconnu", [&] { lieux->ModifierPays(s.Brest, 999); }, "EExceptionArticleInexistant", false},
      {"ident inconnu", [&] { invoquer(IServiceLieu::IID, 5, identInconnu); }, "EExceptionArticleInexistant", false},
      {"option hors limites (appelant)",
       [&] { civilites->SupprimerTableau(std::vector<uint32_t>{s.M}, TypeOptionOperationTableau(3)); }, "EReadError",
       true},
      {"option hors limites (octets)", [&] { invoquer(IServiceCivilite::IID, 6, optionHorsLimites); }, "EReadError",
       false},
      {"sans droit",
       [&] {
         s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
         civilites->SupprimerTableau(std::vector<uint32_t>{s.M, s.Mme}, O::OOT_ContinuerSiErreur);
       },
       "Droits insuffisants", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    const int32_t avant = s.Bouclage().Appels;
    const QString leve = CeQuiEstLeve(c.Appel);
    EXPECT_TRUE(leve.contains(QString::fromUtf8(c.Leve))) << leve.toStdString();
    EXPECT_EQ(s.Bouclage().Appels, avant + c.Envoye);
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
  EXPECT_EQ(s.B.XiLieu()->Lire(s.Brest).NumeroPays, s.France);
  EXPECT_EQ(s.B.XiCivilite()->NombreArticles(), 3);
  EXPECT_EQ(s.Bouclage().Appels, appels + 2);
}

// The bytes of one call of the titles' bulk deletion (three titles, the
// second in use, option 1), of its answer (the bulk result: one success
// fewer, the refused title's ident, the refusal as its child) and of the
// rights refusal a caller without the right gets (the raised result as a
// connection writes it).
TEST(ServicesReferenceDistants, LesOctetsDUnAppelEtDeSaReponse) {
  TStandDistant s;
  s.Utiliser(s.Mme);
  Ptr<IServiceCivilite> civilites = s.Stand.Distant<IServiceCivilite>();
  ASSERT_TRUE(civilites);
  Ptr<IResultat> r = civilites->SupprimerTableau(std::vector<uint32_t>{s.M, s.Mme, s.Dr}, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(r);
  EXPECT_EQ(s.Bouclage().DerniereMethode, 6);
  // The array's high bound, the three idents (0x301 to 0x303, not the
  // numbers 1 to 3), the option.
  EXPECT_EQ(Hex(s.Bouclage().DerniersParametres), "02 00 00 00 "
                                                  "01 03 00 00 02 03 00 00 03 03 00 00 "
                                                  "01");
  // The bulk result by its class name; its one child (the refusal of the
  // title in use, by class name, no child of its own); the table its
  // numbers belong to; two successes; the failed list (one ident: 0x302);
  // the cancelled list (empty).
  EXPECT_EQ(Hex(s.Bouclage().DerniereReponse),
            "28 00 00 00 54 52 45 53 55 4c 54 41 54 42 41 53 45 53 55 50 50 52 45 53 53 49 4f 4e 54 41 42 4c 45 41 "
            "55 50 41 52 54 49 45 4c 4c 45 "
            "01 00 00 00 "
            "1d 00 00 00 54 52 45 53 55 4c 54 41 54 42 41 53 45 41 52 54 49 43 4c 45 50 41 52 44 45 46 41 55 54 "
            "00 00 00 00 "
            "08 00 00 00 43 49 56 49 4c 49 54 45 "
            "02 00 00 00 "
            "01 00 00 00 02 03 00 00 "
            "00 00 00 00");

  // The rights refusal, raised by the owning side, as a connection writes it.
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
  TByteDynArray octets;
  try {
    civilites->SupprimerTableau(std::vector<uint32_t>{s.Mme}, O::OOT_ContinuerSiErreur);
    ADD_FAILURE() << "refused";
  } catch (EResultat& e) {
    auto* flux = new TMemoryStream;
    auto formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    formateur->SetContexteSerialisation(s.Stand.Contexte.get());
    formateur->EcrireInstance(&e, TFSTout::Class());
    octets = flux->Contenu();
  }
  // The exception's class ("ERESULTATANNULATION": the rights refusal is a
  // cancellation), its message, the result it carries (class name, no child).
  EXPECT_EQ(Hex(octets),
            "13 00 00 00 45 52 45 53 55 4c 54 41 54 41 4e 4e 55 4c 41 54 49 4f 4e "
            "13 00 00 00 44 72 6f 69 74 73 20 69 6e 73 75 66 66 69 73 61 6e 74 73 "
            "1f 00 00 00 54 52 45 53 55 4c 54 41 54 42 41 53 45 44 52 4f 49 54 53 49 4e 53 55 46 46 49 53 41 4e 54 53 "
            "00 00 00 00");
  EXPECT_EQ(s.B.XiCivilite()->NombreArticles(), 1);
}

}  // namespace services_reference_distants_test
}  // namespace ks
