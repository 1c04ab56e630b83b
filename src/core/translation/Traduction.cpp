#include "core/translation/Traduction.h"

#include <QStringView>
#include <algorithm>
#include <atomic>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/ThreadPrincipal.h"
#include "core/text/EntitesCaracteres.h"

namespace ks {

KS_CHAINE_RESSOURCE(Traduction, ChaineRessourceDupliquee, "Chaîne de ressource dupliquée ")
KS_CHAINE_RESSOURCE(Traduction, InstallationIncorrecte,
                    "Installation incorrecte : impossible de charger le module de ressources.")

size_t qHash(const TypeCleParIdRessourceEtModule& ACle, size_t AGraine) noexcept {
  return qHashMulti(AGraine, ACle.IdRessource, ACle.Module);
}

// ---------------------------------------------------------------------------
// TTableTraductions

namespace {
QString CleTraductionMinuscule(const QString& ACle) { return ACle.toLower(); }
}  // namespace

bool TTableTraductions::CreerTraduction(const QString& ACle, int32_t AIdRessource, const QString& AValeur,
                                        THandleModule AModule) {
  const QString cle = CleTraductionMinuscule(ACle);
  if (FDictParCle.contains(cle)) return false;
  auto traduction = std::make_unique<TTraduction>();
  traduction->FCle = ACle;
  traduction->FIdRessource = AIdRessource;
  traduction->FModule = AModule;
  traduction->FValeur = AValeur;
  TTraduction* article = traduction.get();
  FTraductions.push_back(std::move(traduction));
  FDictParCle.insert(cle, article);
  if (AIdRessource != 0 || AModule != 0) FDictParIdRessource.insert({AIdRessource, AModule}, article);
  return true;
}

void TTableTraductions::ModifierTraduction(TTraduction* AArticleTraduction, int32_t AIdRessource,
                                           THandleModule AModule) {
  const TypeCleParIdRessourceEtModule ancienne{AArticleTraduction->FIdRessource, AArticleTraduction->FModule};
  if (FDictParIdRessource.value(ancienne) == AArticleTraduction) FDictParIdRessource.remove(ancienne);
  AArticleTraduction->FIdRessource = AIdRessource;
  AArticleTraduction->FModule = AModule;
  if (AIdRessource != 0 || AModule != 0) FDictParIdRessource.insert({AIdRessource, AModule}, AArticleTraduction);
}

TTraduction* TTableTraductions::ChercherTraduction(const QString& ACle) const {
  return FDictParCle.value(CleTraductionMinuscule(ACle));
}

TTraduction* TTableTraductions::ChercherTraduction(int32_t AIdRessource, THandleModule AModule) const {
  return FDictParIdRessource.value({AIdRessource, AModule});
}

void TTableTraductions::PersonnaliserTraductions(IPersonnalisationTraductions* APersonnalisation) {
  for (const auto& traduction : FTraductions) APersonnalisation->PersonnaliserTraduction(traduction->FValeur);
}

// ---------------------------------------------------------------------------
// Reading the texts

std::vector<TypeChaineDrc> DrcDuProgramme() {
  std::vector<TypeChaineDrc> drc;
  for (const TChaineRessource* chaine : ChainesRessourcesDuProgramme())
    drc.push_back({chaine->CleChaine(), 0, chaine->TexteIntegre()});
  std::sort(drc.begin(), drc.end(), [](const TypeChaineDrc& A, const TypeChaineDrc& B) {
    const int comparaison = A.Nom.compare(B.Nom, Qt::CaseInsensitive);
    return comparaison != 0 ? comparaison < 0 : A.Nom < B.Nom;
  });
  int32_t numero = cNumeroPremiereChaineRessource;
  for (TypeChaineDrc& chaine : drc) chaine.Numero = numero--;
  return drc;
}

void LireChaines(TTableTraductions& ATable, const QByteArray& AChaines) {
  static constexpr QStringView cOuverture = u"cle=\"";
  static constexpr QStringView cFermeture = u"</chaine>";
  const QString texte = QString::fromUtf8(AChaines);
  const TEntitesXml entites;
  qsizetype position = 0;
  while ((position = texte.indexOf(cOuverture, position)) >= 0) {
    const qsizetype debutNom = position + cOuverture.size();
    const qsizetype finNom = texte.indexOf(u'"', debutNom);
    if (finNom < 0) return;
    QString valeur;
    if (finNom + 1 < texte.size() && texte[finNom + 1] == u'/') {
      position = finNom + 1;
    } else {
      const qsizetype chevron = texte.indexOf(u'>', finNom + 1);
      const qsizetype finValeur = chevron < 0 ? -1 : texte.indexOf(cFermeture, chevron + 1);
      if (finValeur < 0) return;
      valeur = texte.mid(chevron + 1, finValeur - chevron - 1);
      position = finValeur + cFermeture.size();
    }
    const QString nom = DecoderEntites(texte.mid(debutNom, finNom - debutNom), entites, false);
    ATable.CreerTraduction(nom, 0, DecoderEntites(AjusterSautsDeLigneDefaut(valeur), entites, false), 0);
  }
}

void AjouterTextesDrc(TTableTraductions& ATable, std::span<const TypeChaineDrc> ADrc, THandleModule AModule) {
  for (const TypeChaineDrc& chaine : ADrc) {
    if (TTraduction* existante = ATable.ChercherTraduction(chaine.Nom)) {
      if (existante->FIdRessource != 0) throw Exception(Traduction_RS_ChaineRessourceDupliquee() + chaine.Nom);
      ATable.ModifierTraduction(existante, chaine.Numero, AModule);
    } else if (!chaine.Texte.isEmpty()) {
      ATable.CreerTraduction(chaine.Nom, chaine.Numero, chaine.Texte, AModule);
    }
  }
}

namespace {
// The program's strings are those of its one module: they are its "DRC".
void AjouterTextesDuProgramme(TTableTraductions& ATable) {
  const std::vector<TypeChaineDrc> drc = DrcDuProgramme();
  for (const THandleModule module : ModulesDuProgramme())
    if (module == HInstance()) AjouterTextesDrc(ATable, drc, module);
}
}  // namespace

std::unique_ptr<TTableTraductions> ChargerTableTraductions(THandleModule AModuleRessources) {
  auto table = std::make_unique<TTableTraductions>();
  QByteArray chaines;
  if (LireRessourceModule(AModuleRessources, QStringLiteral("CHAINES"), chaines)) LireChaines(*table, chaines);
  AjouterTextesDuProgramme(*table);
  return table;
}

// ---------------------------------------------------------------------------
// TDictionnaireTraductions
//
// The tables are read and built outside the lock; the lock covers only the
// lookups and the exchange of tables, so that nothing run under it shows a
// message (which would read this dictionary again).

TDictionnaireTraductions::TDictionnaireTraductions(std::unique_ptr<TTableTraductions> ATraductions,
                                                   THandleModule AModule)
    : TObjetInterfacable(true), FTraductions(std::move(ATraductions)), FModule(AModule) {}

bool TDictionnaireTraductions::PreparerChangementDeLangue(THandleModule AModule) {
  auto table = std::make_unique<TTableTraductions>();
  QByteArray chaines;
  if (LireRessourceModule(AModule, QStringLiteral("CHAINES"), chaines)) LireChaines(*table, chaines);
  if (table->NombreArticles() == 0) {
    std::lock_guard verrou(FSectionCritique);
    FNouvellesTraductions.reset();
    FNouveauModule = 0;
    return false;
  }
  AjouterTextesDuProgramme(*table);
  std::lock_guard verrou(FSectionCritique);
  FNouvellesTraductions = std::move(table);
  FNouveauModule = AModule;
  return true;
}

void TDictionnaireTraductions::ChangerDeLangue() {
  std::unique_ptr<TTableTraductions> ancienne;
  std::lock_guard verrou(FSectionCritique);
  if (!FNouvellesTraductions) return;
  ancienne = std::exchange(FTraductions, std::move(FNouvellesTraductions));
  FModule = std::exchange(FNouveauModule, 0);
}

QString TDictionnaireTraductions::GetTraduction(const QString& ACle) {
  std::lock_guard verrou(FSectionCritique);
  const TTraduction* traduction = FTraductions->ChercherTraduction(ACle);
  return traduction ? traduction->FValeur : QString();
}

QString TDictionnaireTraductions::GetTraductionRessource(int32_t AIdRessource, THandleModule AModule) {
  std::lock_guard verrou(FSectionCritique);
  const TTraduction* traduction = FTraductions->ChercherTraduction(AIdRessource, AModule);
  return traduction ? traduction->FValeur : QString();
}

void TDictionnaireTraductions::Personnaliser(IPersonnalisationTraductions* APersonnalisation) {
  std::lock_guard verrou(FSectionCritique);
  FTraductions->PersonnaliserTraductions(APersonnalisation);
}

bool TDictionnaireTraductions::ModuleRessourcesValide() {
  std::lock_guard verrou(FSectionCritique);
  if (FModule == HInstance()) return false;
  return !GetTraductionRessource(cNumeroPremiereChaineRessource, HInstance()).isEmpty() &&
         !GetTraduction(ChangementDeLangue_RS_LocaleModuleDeRessources.CleChaine()).isEmpty();
}

bool TDictionnaireTraductions::ChercherTexte(const QString& ACle, QString& ATexte) {
  std::lock_guard verrou(FSectionCritique);
  const TTraduction* traduction = FTraductions->ChercherTraduction(ACle);
  if (!traduction) return false;
  ATexte = traduction->FValeur;
  return true;
}

THandleModule TDictionnaireTraductions::Module() {
  std::lock_guard verrou(FSectionCritique);
  return FModule;
}

// ---------------------------------------------------------------------------
// TSingletonDictionnaireTraductions

namespace {
struct TEtatDictionnaireTraductions {
  // Held by other threads for the length of a lookup, and by the
  // finalisation while it takes the dictionary out: it never goes while
  // another thread reads it.
  std::mutex Verrou;
  Ptr<TDictionnaireTraductions> Dictionnaire;
  std::atomic<TDictionnaireTraductions*> Brut{nullptr};
  bool EnCreation = false;  // main thread only
};

TEtatDictionnaireTraductions& EtatDictionnaireTraductions() {
  static TEtatDictionnaireTraductions etat;
  return etat;
}

// The dictionary's text of AChaine; ADonne stays false for a name it does
// not know (a string its table was made without), whose built-in text shows.
QString TexteConnuDuDictionnaire(TDictionnaireTraductions& ADictionnaire, const TChaineRessource& AChaine, bool& ADonne) {
  QString texte;
  ADonne = ADictionnaire.ChercherTexte(AChaine.CleChaine(), texte);
  return texte;
}
}  // namespace

IDictionnaireTraductions* TSingletonDictionnaireTraductions::GetDictionnaire() {
  TEtatDictionnaireTraductions& etat = EtatDictionnaireTraductions();
  if (IDictionnaireTraductions* dictionnaire = etat.Brut.load(std::memory_order_acquire)) return dictionnaire;
  if (!EstThreadPrincipal() || etat.EnCreation || FinalisationEnCours()) return nullptr;
  etat.EnCreation = true;
  struct TFinCreation {
    bool& EnCreation;
    ~TFinCreation() { EnCreation = false; }
  } finCreation{etat.EnCreation};

  const THandleModule module = ModuleRessources(HInstance());
  Ptr<TDictionnaireTraductions> dictionnaire =
      Nouveau<TDictionnaireTraductions>(ChargerTableTraductions(module), module);
  TChangementDeLangue::EnregistrerNotifiable(dictionnaire.get());
  EnregistrerFinalisation(Class());
  std::lock_guard verrou(etat.Verrou);
  etat.Dictionnaire = dictionnaire;
  etat.Brut.store(dictionnaire.get(), std::memory_order_release);
  return dictionnaire.get();
}

QString TSingletonDictionnaireTraductions::TexteChaineRessource(const TChaineRessource& AChaine, bool& ADonne) {
  if (EstThreadPrincipal()) {
    // Only this thread frees the dictionary: it stays for the call.
    TDictionnaireTraductions* dictionnaire = nullptr;
    try {
      if (GetDictionnaire()) dictionnaire = EtatDictionnaireTraductions().Brut.load(std::memory_order_acquire);
    } catch (const Exception&) {
      // A message is always answered: without a dictionary, its built-in text.
      return {};
    }
    return dictionnaire ? TexteConnuDuDictionnaire(*dictionnaire, AChaine, ADonne) : QString();
  }
  TEtatDictionnaireTraductions& etat = EtatDictionnaireTraductions();
  std::lock_guard verrou(etat.Verrou);
  TDictionnaireTraductions* dictionnaire = etat.Brut.load(std::memory_order_acquire);
  return dictionnaire ? TexteConnuDuDictionnaire(*dictionnaire, AChaine, ADonne) : QString();
}

void TSingletonDictionnaireTraductions::Finaliser() {
  TEtatDictionnaireTraductions& etat = EtatDictionnaireTraductions();
  Ptr<TDictionnaireTraductions> dictionnaire;
  {
    std::lock_guard verrou(etat.Verrou);
    etat.Brut.store(nullptr, std::memory_order_release);
    dictionnaire = std::move(etat.Dictionnaire);
  }
  if (dictionnaire) TChangementDeLangue::DesenregistrerNotifiable(dictionnaire.get());
}

void InstallerDictionnaireTraductions() {
  DefinirChargeurChainesRessources(&TSingletonDictionnaireTraductions::TexteChaineRessource);
}

void VerifierModuleDeRessources() {
  IDictionnaireTraductions* dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
  if (!dictionnaire || !dictionnaire->ModuleRessourcesValide()) throw Exception(Traduction_RS_InstallationIncorrecte());
}

KS_CLASSE_DEFINIE(TTraduction)
KS_CLASSE_DEFINIE(TTableTraductions)
KS_CLASSE_DEFINIE(TDictionnaireTraductions)
KS_CLASSE_DEFINIE(TSingletonDictionnaireTraductions)

}  // namespace ks
