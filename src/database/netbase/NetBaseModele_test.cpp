// The transactional persisted base over a real base file, against a plain
// model, on seeded random work.
//
// The model holds, for each of the two stored tables, its records by ident
// and its ident counter, and the four values of the parameter set; a stack
// of copies stands for the open transaction levels. Each step does one
// random operation on the base and on the model: a creation, a modification
// or a deletion (of a present or an absent record), a batch deletion (with
// now and then an absent or repeated number in it), each made either by the
// table's checked operation (a refusal raises) or by the descriptor's (a
// refusal is answered); a parameter change through its setter, a forced
// parameter change (commands switched off, the setter, the change recorded
// with force); a level begun, committed or rolled back. Then the base is
// checked against the model; a refused operation must change nothing. Now
// and then, outside any level, a whole save; and at random points the base
// goes and the file is opened again in a new base, which reads the saved
// data and replays the journal: closed properly, saved whole then closed, or
// dropped with its levels still open (nothing more reaches the file, as in a
// crash). The base read must then equal what the model holds as committed.
// Before some of the reopenings outside any level, the base is also copied
// (the copy read in a base of its own), read again in place, or saved under
// another name that it goes on with; each equals the model.
//
// The test suite runs a few seeds of a bounded number of steps. For more:
//   KS_NETBASE_MODELE_PAS=5000 KS_NETBASE_MODELE_GRAINES=50 ks_database_tests --gtest_filter='NetBaseModele.*'
// runs seeds 1 to 50, 5000 steps each; KS_NETBASE_MODELE_GRAINE=<n> runs
// only seed n (a failure prints its seed and step, and the last operations).
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <random>

#include "core/serialisation/Parametres.h"
#include "core/serialisation/Resultat.h"
#include "database/netbase/NetBaseTrans.h"
#include "database/netbase/NetParametresBase.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks {
namespace netbase_modele_test {

using essai::TBaseEssai;
using essai::TParametresEssai;
using essai::TTableAmphis;
using essai::TTableSalles;
using essai::TypeSalle;

constexpr int PasParDefautModeleNetBase = 300;
constexpr uint32_t GrainesParDefautModeleNetBase[] = {1, 2, 3};
const QString NomsTablesModeleNetBase[2] = {QStringLiteral("SALLES"), QStringLiteral("AMPHIS")};

// --- the base under test -------------------------------------------------------------

// The base file of the model's base: the parameter set "PROPRIETES" is
// written in the PARAM section (its name, its fields, the canary), the way a
// product's file class does, so a whole save keeps it.
class TFichierNetBaseModele : public TFichierNetBase {
  KS_CLASSE(TFichierNetBaseModele, TFichierNetBase)
 public:
  using TFichierNetBase::TFichierNetBase;

  void EcrireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>&) override {
    TNetParametresBase* p = Proprietes();
    p->Ecrire(AFormateur);
    p->Parametres()->Serialiser(AFormateur, TFSPersistanceParametresBase::Class());
    TNetParametresBase::EcrireCanary(AFormateur);
  }
  void LireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>&) override {
    TNetParametresBase* p = Proprietes();
    p->Lire(AFormateur);
    p->Parametres()->LirePourPersistance(AFormateur, TFSPersistanceParametresBase::Class());
    TNetParametresBase::VerifierCanary(AFormateur);
  }

 private:
  TNetParametresBase* Proprietes() {
    auto* donnee = static_cast<TNetDonneeParametresBase*>(
        GetNetBase()->GetNetDonneeParNom(TNetDonneeParametresBase::NomDonneeParametres()));
    return donnee->Dictionnaire().GetParametre(QStringLiteral("PROPRIETES"));
  }
};

// Rooms ("SALLES"), lecture halls ("AMPHIS") and the parameter set, every
// file of the test format accepted.
class TNetBaseModele : public TNetBaseTrans {
  KS_CLASSE(TNetBaseModele, TNetBaseTrans)
 public:
  using TNetBaseTrans::TNetBaseTrans;

  void CreerNetDonnees() override {
    auto* essai = static_cast<TBaseEssai*>(BaseXi());
    CreerNetXi<essai::TNetXiSallesTrans>(TTableSalles::Class(), {}, NomsTablesModeleNetBase[0]);
    CreerNetXi<essai::TNetXiSallesTrans>(TTableAmphis::Class(), {}, NomsTablesModeleNetBase[1]);
    Detenu<TNetDonneeParametresBase> parametres = NouveauDetenu<TNetDonneeParametresBase>(this);
    parametres->AjouterNetParametres(
        NouveauDetenu<TNetParametresBase>(this, essai->Parametres, QStringLiteral("PROPRIETES")));
    AjouterNetDonnee(std::move(parametres));
  }
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override {
    const int32_t decision = TNetBaseTrans::AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
    return decision == 0 && ACode == 1 ? 1 : decision;
  }

 protected:
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaire,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlags,
                                          TBaseXi* ABaseXi) override {
    return NouveauDetenu<TNetBaseModele>(ATousDroits, AGestionnaire, AInstanciateur, AFlags, ABaseXi);
  }
};

class TInstanciateurModele : public essai::TInstanciateurFichierDisque {
  KS_CLASSE(TInstanciateurModele, essai::TInstanciateurFichierDisque)
 public:
  TInstanciateurModele() {
    Fabrique = [](TNetBase* ABase) -> Ptr<TFichierNetBase> {
      return Nouveau<TFichierNetBaseModele>(ABase, nullptr, QStringLiteral(".kal"));
    };
  }
  std::vector<TypeModeOuvertureFichier> ModesOuverture() override {
    return {TypeModeOuvertureFichier::GOF_LectureEcriture};
  }
};

// One life of the base: an in-memory base and its persisted base, and the
// transactions the test opened (innermost last).
struct CoteModeleNetBase {
  std::unique_ptr<TBaseEssai> baseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurModele> instanciateur = Nouveau<TInstanciateurModele>();
  Detenu<TNetBaseModele> base = NouveauDetenu<TNetBaseModele>(0, nullptr, instanciateur.get(), 0u, baseXi.get());
  std::vector<Ptr<ITransactionBase>> niveaux;

  CoteModeleNetBase() = default;
  CoteModeleNetBase(const CoteModeleNetBase&) = delete;
  CoteModeleNetBase& operator=(const CoteModeleNetBase&) = delete;
  // What is still open is rolled back by the base as it goes (a transaction
  // lives within its base: the test lets go of its own first).
  ~CoteModeleNetBase() {
    niveaux.clear();
    base.reset();
  }

  TNetXi* NetXi(int ATable) const {
    return static_cast<TNetXi*>(base->GetNetDonneeParNom(NomsTablesModeleNetBase[ATable]));
  }
  TTableSalles* Table(int ATable) const {
    return ATable == 0 ? baseXi->Salles : static_cast<TTableSalles*>(baseXi->Amphis);
  }
  // Loaded, both switches on: every change is journalled.
  void Activer() {
    base->SetServeurActif(true);
    base->SetEnregistrementCommandes(true);
  }
};

// --- the model -------------------------------------------------------------------------

struct TSalleModele {
  QString Nom;
  int32_t Capacite;
  bool operator==(const TSalleModele&) const = default;
};

struct TTableModeleNetBase {
  std::map<uint32_t, TSalleModele> Salles;  // by ident
  uint32_t DernierIdent = 0;
};

// A new base's values: the test base puts its sets to no defaults of their own.
struct TParametresModeleNetBase {
  bool ArchivageActif = false;
  QString NomSite;
  int32_t Delai = 0;
  TIntegerDynArray Semaines;
};

struct TEtatModeleNetBase {
  TTableModeleNetBase Tables[2];
  TParametresModeleNetBase Parametres;
};

QString TexteParametresModele(const TParametresModeleNetBase& P) {
  QStringList semaines;
  for (int32_t s : P.Semaines) semaines << QString::number(s);
  return QStringLiteral("{%1, \"%2\", %3, [%4]}")
      .arg(P.ArchivageActif ? QStringLiteral("oui") : QStringLiteral("non"), P.NomSite)
      .arg(P.Delai)
      .arg(semaines.join(','));
}

TParametresModeleNetBase ParametresDeLaBase(TParametresEssai& AParametres) {
  return {AParametres.ArchivageActif(), AParametres.NomSite(), AParametres.Delai(), AParametres.Semaines()};
}

// The base (its in-memory base) against AEtat: the records of each table by
// ident, the ident counters, the parameter values.
std::optional<QString> ComparerModeleNetBase(const CoteModeleNetBase& ACote, const TEtatModeleNetBase& AEtat) {
  for (int t = 0; t < 2; ++t) {
    TTableSalles* table = ACote.Table(t);
    const TTableModeleNetBase& attendu = AEtat.Tables[t];
    const QString& nom = NomsTablesModeleNetBase[t];
    if (table->NombreArticles() != int32_t(attendu.Salles.size()))
      return QStringLiteral("%1: %2 records, expected %3")
          .arg(nom)
          .arg(table->NombreArticles())
          .arg(attendu.Salles.size());
    for (uint32_t numero : table->Numeros()) {
      const TypeSalle& lu = table->Lire(numero);
      const auto it = attendu.Salles.find(lu.Ident);
      if (it == attendu.Salles.end())
        return QStringLiteral("%1: record %2 has ident %3, which the model lacks").arg(nom).arg(numero).arg(lu.Ident);
      if (it->second != TSalleModele{lu.Nom, lu.Capacite})
        return QStringLiteral("%1: ident %2 holds \"%3\" %4, expected \"%5\" %6")
            .arg(nom)
            .arg(lu.Ident)
            .arg(lu.Nom)
            .arg(lu.Capacite)
            .arg(it->second.Nom)
            .arg(it->second.Capacite);
      if (table->NumeroDepuisIdent(lu.Ident) != numero)
        return QStringLiteral("%1: ident %2 finds record %3, not %4")
            .arg(nom)
            .arg(lu.Ident)
            .arg(table->NumeroDepuisIdent(lu.Ident))
            .arg(numero);
    }
    if (table->DernierIdent() != attendu.DernierIdent)
      return QStringLiteral("%1: last ident %2, expected %3")
          .arg(nom)
          .arg(table->DernierIdent())
          .arg(attendu.DernierIdent);
  }
  const TParametresModeleNetBase lus = ParametresDeLaBase(*ACote.baseXi->Parametres);
  const TParametresModeleNetBase& p = AEtat.Parametres;
  if (lus.ArchivageActif != p.ArchivageActif || lus.NomSite != p.NomSite || lus.Delai != p.Delai ||
      lus.Semaines != p.Semaines)
    return QStringLiteral("parameters %1, expected %2").arg(TexteParametresModele(lus), TexteParametresModele(p));
  return std::nullopt;
}

// --- one run ----------------------------------------------------------------------------

class TEssaiModeleNetBase {
 public:
  TEssaiModeleNetBase(uint32_t AGraine, const QString& AChemin)
      : FAlea(AGraine), FAleaChemin(AGraine), FAleaFichier(AGraine), FChemin(AChemin) {}

  // Creates the base, runs ANombre steps, then closes every level, saves or
  // not, and reads the file once more; the first discrepancy, with its step.
  std::optional<QString> Executer(int ANombre) {
    FCote = std::make_unique<CoteModeleNetBase>();
    try {
      FCote->base->CreerBase(FChemin, {}, nullptr, nullptr);
    } catch (const Exception& e) {
      return QStringLiteral("the base could not be created: %1").arg(e.Message());
    }
    FCote->Activer();
    if (auto ecart = Comparer()) return QStringLiteral("new base: %1").arg(*ecart);
    for (int pas = 1; pas <= ANombre; ++pas) {
      std::optional<QString> ecart;
      try {
        ecart = Pas();
        if (!ecart) ecart = Comparer();
      } catch (const Exception& e) {
        ecart = QStringLiteral("%1 raised: %2").arg(e.ClassName(), e.Message());
      } catch (const std::exception& e) {
        ecart = QStringLiteral("raised: %1").arg(QString::fromUtf8(e.what()));
      }
      if (ecart) return QStringLiteral("step %1: %2").arg(pas).arg(*ecart);
    }
    try {
      while (!FCote->niveaux.empty()) {
        if (Hasard(2) == 0)
          Commit();
        else
          Rollback();
      }
      if (auto ecart = Rouvrir(Hasard(2) == 0 ? TypeFinModele::Fermeture : TypeFinModele::SauvegardeEtFermeture))
        return QStringLiteral("last reading: %1").arg(*ecart);
    } catch (const Exception& e) {
      return QStringLiteral("the end raised %1: %2").arg(e.ClassName(), e.Message());
    }
    FCote.reset();
    return std::nullopt;
  }

  // The last operations, oldest first.
  QString Journal() const { return QStringList(FJournal.begin(), FJournal.end()).join("\n"); }

 private:
  enum class TypeFinModele { Fermeture, SauvegardeEtFermeture, Abandon };

  uint32_t Hasard(uint32_t ANombre) { return std::uniform_int_distribution<uint32_t>(0, ANombre - 1)(FAlea); }
  void Noter(const QString& AOperation) {
    FJournal.push_back(AOperation);
    if (FJournal.size() > 60) FJournal.pop_front();
  }
  TEtatModeleNetBase& Courant() { return FCourant; }
  // What the file must hold: the state before the outermost open level.
  const TEtatModeleNetBase& Valide() const { return FNiveaux.empty() ? FCourant : FNiveaux.front(); }
  std::optional<QString> Comparer() const { return ComparerModeleNetBase(*FCote, FCourant); }

  QString NomAuHasard() {
    static const QString debuts[] = {QStringLiteral("Salle"), QStringLiteral("Amphi"), QStringLiteral("Été"),
                                     QStringLiteral("B"), QString()};
    return debuts[Hasard(5)] + QString::number(Hasard(1000));
  }
  // A number no record has: 0, a hole or one beyond the last.
  uint32_t NumeroAbsent(int ATable) {
    TTableSalles* table = FCote->Table(ATable);
    for (;;) {
      const uint32_t n = Hasard(uint32_t(table->NombreArticles()) + 8);
      if (!table->ArticleExiste(n)) return n;
    }
  }
  uint32_t NumeroPresent(int ATable) {
    const auto& salles = Courant().Tables[ATable].Salles;
    auto it = salles.begin();
    std::advance(it, Hasard(uint32_t(salles.size())));
    return FCote->Table(ATable)->NumeroDepuisIdent(it->first);
  }

  // One random operation on the base and on the model; a discrepancy in
  // what the base answers.
  std::optional<QString> Pas() {
    const int t = int(Hasard(2));
    const bool vide = Courant().Tables[t].Salles.empty();
    const bool croitre = Courant().Tables[t].Salles.size() < FTaille;
    if (Hasard(200) == 0) FTaille = 5 + Hasard(80);
    // Weights per thousand: creation, modification, deletion, batch, parameter,
    // forced parameter, begin, commit, rollback, save; reopening takes the rest.
    const uint32_t poids[] = {croitre ? 300u : 120u, 200, croitre ? 60u : 180u, 40, 70, 30, 90, 70, 50, 15};
    uint32_t tirage = Hasard(1000);
    int operation = 0;
    for (; operation < 10 && tirage >= poids[operation]; ++operation) tirage -= poids[operation];
    switch (operation) {
      case 0: return Creer(t);
      case 1: return vide || Hasard(12) == 0 ? ModifierAbsent(t) : Modifier(t);
      case 2: return vide || Hasard(12) == 0 ? SupprimerAbsent(t) : Supprimer(t);
      case 3: return SupprimerLot(t);
      case 4: return ChangerParametre(false);
      case 5: return ChangerParametre(true);
      case 6:
        if (FNiveaux.size() >= 4) return std::nullopt;
        Noter("begin");
        {
          Ptr<ITransactionBase> transaction;
          FCote->base->CreerTransaction(false, transaction);
          FCote->niveaux.push_back(transaction);
        }
        FNiveaux.push_back(FCourant);
        return std::nullopt;
      case 7:
        if (!FNiveaux.empty()) Commit();
        return std::nullopt;
      case 8:
        if (!FNiveaux.empty()) Rollback();
        return std::nullopt;
      case 9: return FNiveaux.empty() ? Sauver() : std::nullopt;
      default: {
        // Outside any level, now and then first a copy, a reading again in
        // place or a save under another name (drawn apart).
        if (FNiveaux.empty())
          if (auto ecart = OperationFichier()) return ecart;
        // Closing, saved or not, outside any level; dropping the base with its levels open.
        const uint32_t fin = FNiveaux.empty() ? Hasard(3) : 2;
        return Rouvrir(fin == 0 ? TypeFinModele::Fermeture
                                : fin == 1 ? TypeFinModele::SauvegardeEtFermeture : TypeFinModele::Abandon);
      }
    }
  }

  void Commit() {
    Noter("commit");
    const Ptr<ITransactionBase> transaction = FCote->niveaux.back();
    FCote->niveaux.pop_back();
    FNiveaux.pop_back();
    transaction->Commit();
  }
  void Rollback() {
    Noter("rollback");
    const Ptr<ITransactionBase> transaction = FCote->niveaux.back();
    FCote->niveaux.pop_back();
    FCourant = std::move(FNiveaux.back());
    FNiveaux.pop_back();
    transaction->Rollback();
  }

  // The refusal of an operation made one of two ways: by the table's checked
  // operation (the business services' way: a refusal raises), or by the
  // descriptor's (a refusal is answered). Nothing when it is done.
  template <class Table, class Descripteur>
  std::optional<QString> Refus(Table ATable, Descripteur ADescripteur) {
    if (std::uniform_int_distribution<int>(0, 1)(FAleaChemin) == 0) {
      if (const Ptr<IResultat> refus = ADescripteur()) return refus->GetMessage();
      return std::nullopt;
    }
    try {
      ATable();
    } catch (const Exception& e) {
      return e.Message().isEmpty() ? e.ClassName() : e.Message();
    }
    return std::nullopt;
  }

  std::optional<QString> Creer(int ATable) {
    TTableModeleNetBase& m = Courant().Tables[ATable];
    TypeSalle salle{0, NomAuHasard(), int32_t(Hasard(500)) - 20};
    Noter(QStringLiteral("%1: create \"%2\" %3").arg(NomsTablesModeleNetBase[ATable], salle.Nom).arg(salle.Capacite));
    uint32_t numero = 0;
    if (const auto refus = Refus([&] { numero = FCote->Table(ATable)->CreerArticle(salle); },
                                 [&] { return FCote->NetXi(ATable)->CreerArticle(&salle, numero); }))
      return QStringLiteral("creation refused: %1").arg(*refus);
    if (salle.Ident != m.DernierIdent + 1)
      return QStringLiteral("created with ident %1, expected %2").arg(salle.Ident).arg(m.DernierIdent + 1);
    m.DernierIdent = salle.Ident;
    m.Salles[salle.Ident] = {salle.Nom, salle.Capacite};
    return std::nullopt;
  }

  std::optional<QString> Modifier(int ATable) {
    const uint32_t numero = NumeroPresent(ATable);
    TypeSalle salle = FCote->Table(ATable)->Lire(numero);
    switch (Hasard(3)) {
      case 0: salle.Nom = NomAuHasard(); break;
      case 1: salle.Capacite = int32_t(Hasard(500)); break;
      default:
        salle.Nom = NomAuHasard();
        salle.Capacite = int32_t(Hasard(500));
        break;
    }
    Noter(QStringLiteral("%1: modify ident %2 to \"%3\" %4")
              .arg(NomsTablesModeleNetBase[ATable])
              .arg(salle.Ident)
              .arg(salle.Nom)
              .arg(salle.Capacite));
    if (const auto refus = Refus([&] { FCote->Table(ATable)->ModifierArticle(numero, salle); },
                                 [&] { return FCote->NetXi(ATable)->ModifierArticle(numero, &salle); }))
      return QStringLiteral("modification refused: %1").arg(*refus);
    Courant().Tables[ATable].Salles[salle.Ident] = {salle.Nom, salle.Capacite};
    return std::nullopt;
  }

  std::optional<QString> ModifierAbsent(int ATable) {
    const uint32_t numero = NumeroAbsent(ATable);
    TypeSalle salle{Courant().Tables[ATable].DernierIdent + 1, NomAuHasard(), 1};
    Noter(QStringLiteral("%1: modify absent record %2").arg(NomsTablesModeleNetBase[ATable]).arg(numero));
    if (!Refus([&] { FCote->Table(ATable)->ModifierArticle(numero, salle); },
               [&] { return FCote->NetXi(ATable)->ModifierArticle(numero, &salle); }))
      return QStringLiteral("an absent record was modified");
    return std::nullopt;
  }

  std::optional<QString> Supprimer(int ATable) {
    const uint32_t numero = NumeroPresent(ATable);
    const uint32_t ident = FCote->Table(ATable)->IdentDepuisNumero(numero);
    Noter(QStringLiteral("%1: delete ident %2").arg(NomsTablesModeleNetBase[ATable]).arg(ident));
    if (const auto refus = Refus([&] { FCote->Table(ATable)->SupprimerArticle(numero); },
                                 [&] { return FCote->NetXi(ATable)->SupprimerArticle(numero); }))
      return QStringLiteral("deletion refused: %1").arg(*refus);
    Courant().Tables[ATable].Salles.erase(ident);
    return std::nullopt;
  }

  std::optional<QString> SupprimerAbsent(int ATable) {
    const uint32_t numero = NumeroAbsent(ATable);
    Noter(QStringLiteral("%1: delete absent record %2").arg(NomsTablesModeleNetBase[ATable]).arg(numero));
    if (!Refus([&] { FCote->Table(ATable)->SupprimerArticle(numero); },
               [&] { return FCote->NetXi(ATable)->SupprimerArticle(numero); }))
      return QStringLiteral("an absent record was deleted");
    return std::nullopt;
  }

  // Two or more present records in random order; now and then an absent or
  // repeated number among them, which refuses the whole batch.
  std::optional<QString> SupprimerLot(int ATable) {
    TTableSalles* table = FCote->Table(ATable);
    TCardinalDynArray numeros;
    for (uint32_t n : table->Numeros()) numeros.push_back(n);
    if (numeros.size() < 2) return std::nullopt;
    std::shuffle(numeros.begin(), numeros.end(), FAlea);
    numeros.resize(2 + Hasard(uint32_t(std::min<std::size_t>(numeros.size() - 1, 30))));
    const bool intrus = Hasard(5) == 0;
    if (intrus) {
      const uint32_t n = Hasard(2) == 0 ? numeros[Hasard(uint32_t(numeros.size()))] : NumeroAbsent(ATable);
      numeros.insert(numeros.begin() + std::ptrdiff_t(Hasard(uint32_t(numeros.size()) + 1)), n);
    }
    QStringList idents;
    for (uint32_t n : numeros) idents << (table->ArticleExiste(n) ? QString::number(table->IdentDepuisNumero(n)) : "-");
    Noter(QStringLiteral("%1: delete the batch of idents [%2]").arg(NomsTablesModeleNetBase[ATable], idents.join(',')));
    TCardinalDynArray idsSupprimes;
    for (uint32_t n : numeros)
      if (table->ArticleExiste(n)) idsSupprimes.push_back(table->IdentDepuisNumero(n));
    const auto refus = Refus([&] { FCote->Table(ATable)->SupprimerArticles(numeros); },
                             [&] { return FCote->NetXi(ATable)->SupprimerArticles(numeros); });
    if (intrus) {
      if (!refus) return QStringLiteral("a batch with an absent record was accepted");
      return std::nullopt;
    }
    if (refus) return QStringLiteral("batch deletion refused: %1").arg(*refus);
    for (uint32_t ident : idsSupprimes) Courant().Tables[ATable].Salles.erase(ident);
    return std::nullopt;
  }

  // One of the four setters with a random value; forced: with commands
  // switched off, the setter, then the change recorded with force.
  std::optional<QString> ChangerParametre(bool AForce) {
    TParametresEssai& parametres = *FCote->baseXi->Parametres;
    TParametresModeleNetBase& m = Courant().Parametres;
    const uint32_t numero = Hasard(4);
    Ptr<ICustomParametre> parametre;
    if (AForce) FCote->base->SetEnregistrementCommandes(false);
    switch (numero) {
      case 0:
        m.ArchivageActif = Hasard(2) == 0;
        parametres.SetArchivageActif(m.ArchivageActif);
        parametre = TParametreBooleen::Creer(m.ArchivageActif, QStringLiteral("AArchivageActif"));
        break;
      case 1:
        m.NomSite = NomAuHasard();
        parametres.SetNomSite(m.NomSite);
        parametre = TParametreString::Creer(m.NomSite, QStringLiteral("ANomSite"));
        break;
      case 2:
        m.Delai = int32_t(Hasard(200)) - 50;
        parametres.SetDelai(m.Delai);
        parametre = TParametreInteger::Creer(m.Delai, QStringLiteral("ADelai"));
        break;
      default:
        m.Semaines.clear();
        for (uint32_t i = Hasard(5); i > 0; --i) m.Semaines.push_back(int32_t(Hasard(53)));
        parametres.SetSemaines(m.Semaines);
        parametre = TParametreIntegerArray::Creer(m.Semaines, QStringLiteral("ASemaines"));
        break;
    }
    Noter(QStringLiteral("%1 parameter %2: %3")
              .arg(AForce ? "forced" : "set")
              .arg(numero)
              .arg(TexteParametresModele(m)));
    if (AForce) {
      const Ptr<ICustomParametre> liste[] = {parametre};
      parametres.EnregistrerModification(numero, liste, true);
      FCote->base->SetEnregistrementCommandes(true);
    }
    return std::nullopt;
  }

  std::optional<QString> Sauver() {
    Noter("whole save");
    Ptr<IResultat> erreur;
    FCote->base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
    if (erreur) return QStringLiteral("the save answered: %1").arg(MessageResultatComplet(erreur.get(), true, " / "));
    return std::nullopt;
  }

  // Nothing, or: a copy of the base read in a base of its own; the base
  // reading its own file again; the base saved under another name and going
  // on with it. Each must equal the model.
  std::optional<QString> OperationFichier() {
    const int operation = std::uniform_int_distribution<int>(0, 5)(FAleaFichier);
    if (operation > 2) return std::nullopt;
    const QString nouveau =
        QFileInfo(FChemin).dir().filePath(QStringLiteral("Modele%1.kal").arg(++FFichiers));
    Ptr<IResultat> erreur;
    if (operation == 0) {
      Noter("copy, read the copy");
      erreur = FCote->base->CopierBase(nouveau, true);
      if (erreur) return QStringLiteral("the copy answered: %1").arg(MessageResultatComplet(erreur.get(), true, " / "));
      CoteModeleNetBase copie;
      copie.base->LireBaseDepuisFichiers(nouveau, {}, erreur, nullptr, nullptr, nullptr);
      if (erreur)
        return QStringLiteral("the copy's reading answered: %1").arg(MessageResultatComplet(erreur.get(), true, " / "));
      if (auto ecart = ComparerModeleNetBase(copie, FCourant)) return QStringLiteral("the copy: %1").arg(*ecart);
      return std::nullopt;
    }
    if (operation == 1) {
      Noter("read again in place");
      FCote->base->RelireBase(nullptr);
      if (auto ecart = Comparer()) return QStringLiteral("read again in place: %1").arg(*ecart);
      return std::nullopt;
    }
    Noter(QStringLiteral("save under %1").arg(QFileInfo(nouveau).fileName()));
    FCote->base->EnregistrerSous(nouveau, {}, erreur, nullptr, false, 0, 0, 0, nullptr);
    if (erreur)
      return QStringLiteral("the save under another name answered: %1")
          .arg(MessageResultatComplet(erreur.get(), true, " / "));
    FChemin = nouveau;
    return std::nullopt;
  }

  // The base goes (AFin), a new one reads the file; it must hold what was committed.
  std::optional<QString> Rouvrir(TypeFinModele AFin) {
    switch (AFin) {
      case TypeFinModele::Fermeture:
        Noter("close, open again");
        FCote->base->Fermer();
        break;
      case TypeFinModele::SauvegardeEtFermeture:
        if (auto ecart = Sauver()) return ecart;
        Noter("close, open again");
        FCote->base->Fermer();
        break;
      case TypeFinModele::Abandon:
        Noter(QStringLiteral("drop the base with %1 open levels, open again").arg(FNiveaux.size()));
        break;
    }
    FCourant = Valide();
    FNiveaux.clear();
    FCote.reset();
    FCote = std::make_unique<CoteModeleNetBase>();
    Ptr<IResultat> erreur;
    FCote->base->LireBaseDepuisFichiers(FChemin, {}, erreur, nullptr, nullptr, nullptr);
    if (erreur)
      return QStringLiteral("the reading answered: %1").arg(MessageResultatComplet(erreur.get(), true, " / "));
    if (!FCote->base->EstChargee()) return QStringLiteral("the base read is not loaded");
    FCote->Activer();
    if (auto ecart = Comparer()) return QStringLiteral("after opening again: %1").arg(*ecart);
    return std::nullopt;
  }

  std::mt19937 FAlea;
  std::mt19937 FAleaChemin;   // which way each record operation goes, drawn apart
  std::mt19937 FAleaFichier;  // the file operations before a reopening, drawn apart
  QString FChemin;            // the base's file
  int FFichiers = 0;          // the other files made
  std::unique_ptr<CoteModeleNetBase> FCote;
  TEtatModeleNetBase FCourant;
  std::vector<TEtatModeleNetBase> FNiveaux;  // the state when each open level began
  uint32_t FTaille = 30;                     // the size each table tends to
  std::deque<QString> FJournal;
};

std::optional<uint32_t> EntierModeleNetBase(const char* ANom) {
  bool ok = false;
  const uint32_t valeur = qEnvironmentVariable(ANom).toUInt(&ok);
  return ok ? std::optional<uint32_t>(valeur) : std::nullopt;
}

// Runs AGraines, each on a new base file, for APas steps; the first failure is reported.
void ExecuterModeleNetBase(const std::vector<uint32_t>& AGraines, int APas) {
  essai::InformationApplicationEssai information;
  for (const uint32_t graine : AGraines) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    TEssaiModeleNetBase essai(graine, dossier.filePath(QStringLiteral("Modele.kal")));
    if (const std::optional<QString> ecart = essai.Executer(APas)) {
      ADD_FAILURE() << "seed " << graine << ", " << ecart->toStdString() << "\nlast operations:\n"
                    << essai.Journal().toStdString();
      return;
    }
  }
}

TEST(NetBaseModele, LaBaseRelueSuitLeModele) {
  const int pas = int(EntierModeleNetBase("KS_NETBASE_MODELE_PAS").value_or(PasParDefautModeleNetBase));
  std::vector<uint32_t> graines(std::begin(GrainesParDefautModeleNetBase), std::end(GrainesParDefautModeleNetBase));
  if (const auto nombre = EntierModeleNetBase("KS_NETBASE_MODELE_GRAINES")) {
    graines.clear();
    for (uint32_t g = 1; g <= *nombre; ++g) graines.push_back(g);
  }
  if (const auto graine = EntierModeleNetBase("KS_NETBASE_MODELE_GRAINE")) graines = {*graine};
  ExecuterModeleNetBase(graines, pas);
}

// Seeds that found a fault, each run to the step where it showed (with the
// steps as they are drawn today), the fault in a word.
TEST(NetBaseModele, LesGrainesQuiOntTrouveUneFaute) {
  const struct {
    uint32_t Graine;
    int Pas;
    const char* Faute;
  } cas[] = {
      // A batch deletion holding an absent number deleted the records before it.
      {16, 10, "a refused batch deleted part of its records"},
      // A batch holding number 0 was answered as done.
      {28, 50, "a batch holding number 0 was accepted"},
      // A refused batch was journalled all the same: read again, the base lacked its records.
      {30, 294, "a refused batch was journalled"},
      // Read again in place over its own records, the base kept them and its
      // ident counter went back to the one of the last save.
      {17, 5, "a base read again in place was not emptied first"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Faute);
    ExecuterModeleNetBase({c.Graine}, c.Pas);
  }
}

// A batch deletion naming an absent record, made outside any level, is
// refused whole: nothing deleted, nothing journalled, the file read again
// holds every record.
TEST(NetBaseModele, UnLotRefuseNeSupprimeNiNeJournaliseRien) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Lot.kal"));
  const QStringList noms{"A:1", "B:2", "C:3"};
  auto contenu = [](const CoteModeleNetBase& ACote) {
    QStringList lus;
    for (uint32_t n : ACote.Table(0)->Numeros())
      lus << QStringLiteral("%1:%2").arg(ACote.Table(0)->Lire(n).Nom).arg(ACote.Table(0)->Lire(n).Capacite);
    return lus;
  };
  for (const TCardinalDynArray& lot : {TCardinalDynArray{1, 9, 2}, TCardinalDynArray{9, 1}, TCardinalDynArray{1, 2, 0},
                                       TCardinalDynArray{1, 3, 1}}) {
    SCOPED_TRACE(testing::PrintToString(lot));
    {
      CoteModeleNetBase cote;
      cote.base->CreerBase(chemin, {}, nullptr, nullptr);
      cote.Activer();
      for (int i = 0; i < 3; ++i) {
        TypeSalle salle{0, QString(QChar(u'A' + i)), i + 1};
        uint32_t numero = 0;
        ASSERT_FALSE(cote.NetXi(0)->CreerArticle(&salle, numero));
      }
      EXPECT_TRUE(cote.NetXi(0)->SupprimerArticles(lot));
      EXPECT_EQ(contenu(cote), noms);
      cote.base->Fermer();
    }
    CoteModeleNetBase relue;
    Ptr<IResultat> erreur;
    relue.base->LireBaseDepuisFichiers(chemin, {}, erreur, nullptr, nullptr, nullptr);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(contenu(relue), noms);
  }
}

// A base read again in place holds what its file holds: the records created
// since the last save come back once, a record deleted since is gone, and
// each table's next creation takes the next ident.
TEST(NetBaseModele, UneBaseRelueSurPlaceEgaleSonFichier) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  CoteModeleNetBase cote;
  cote.base->CreerBase(dossier.filePath(QStringLiteral("Relue.kal")), {}, nullptr, nullptr);
  cote.Activer();
  auto creer = [&](const QString& ANom) {
    TypeSalle salle{0, ANom, 1};
    uint32_t numero = 0;
    EXPECT_FALSE(cote.NetXi(0)->CreerArticle(&salle, numero));
    return numero;
  };
  creer(QStringLiteral("A"));
  const uint32_t b = creer(QStringLiteral("B"));
  Ptr<IResultat> erreur;
  cote.base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  ASSERT_FALSE(erreur);
  creer(QStringLiteral("C"));
  EXPECT_FALSE(cote.NetXi(0)->SupprimerArticle(b));
  cote.base->RelireBase(nullptr);
  QStringList noms;
  for (uint32_t n : cote.Table(0)->Numeros())
    noms << QStringLiteral("%1:%2").arg(cote.Table(0)->Lire(n).Ident).arg(cote.Table(0)->Lire(n).Nom);
  EXPECT_EQ(noms, (QStringList{"1:A", "3:C"}));
  EXPECT_EQ(cote.Table(0)->DernierIdent(), 3u);
  TypeSalle d{0, QStringLiteral("D"), 1};
  uint32_t numero = 0;
  EXPECT_FALSE(cote.NetXi(0)->CreerArticle(&d, numero));
  EXPECT_EQ(d.Ident, 4u);
}

}  // namespace netbase_modele_test
}  // namespace ks
