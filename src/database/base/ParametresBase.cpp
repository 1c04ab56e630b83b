/*
 * Carries a change of a parameter set from its setter to the transactions, the persistence and the
 * subscribers. Before a value changes, MemoriserPourRollback writes the whole set into a snapshot
 * attached to the open transaction levels that lack one; a rollback reads it back through the same
 * field selection. The change then goes to the persistence as typed parameters, which
 * TDictionnaireParametres gives back by name when it is replayed. The publisher builds its paths
 * in one function, shared by notifications and subscriptions.
 */
#include "database/base/ParametresBase.h"

#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/ObjetTransactionnel.h"

namespace ks {

// Get raises its error with this text, through ParametresBase_RS_NomParametresInconnu().
KS_CHAINE_RESSOURCE(ParametresBase, NomParametresInconnu, "Nom de paramètres inconnu")

// --- the dictionary ------------------------------------------------------------------

void TDictionnaireParametres::Ajouter(const QString& ANom, ICustomParametre* AParametre) {
  // This check keeps the names unique, which lets GetParametre stop at its first match.
  if (GetParametre(ANom)) throw EListError(Exception_RS_DoublonsNonAutorises());
  FParametres.emplace_back(ANom, Ptr<ICustomParametre>(AParametre));
}

Ptr<ICustomParametre> TDictionnaireParametres::GetParametre(const QString& ANomParametre) const {
  // A search in sequence: the vector keeps the insertion order that Element exposes.
  for (const auto& [nom, parametre] : FParametres)
    if (nom == ANomParametre) return parametre;
  return {};
}

template <class I, class V>
bool TDictionnaireParametres::TryGet(const QString& ANomParametre, V& AValeur) const {
  // The counted reference keeps the parameter alive while its value is read.
  const Ptr<ICustomParametre> parametre = GetParametre(ANomParametre);
  if (!parametre) return false;
  // The cast comes before the assignment, so a parameter of another type raises with AValeur still
  // untouched.
  AValeur = Transtyper<I>(parametre.get())->GetValeur();
  return true;
}

template <class I, class V>
V TDictionnaireParametres::Get(const QString& ANomParametre) const {
  V valeur{};
  // Only an absent name is turned into the reading error; the cast error of a parameter of another
  // type passes through as it is.
  if (!TryGet<I>(ANomParametre, valeur))
    throw EExceptionLectureFichier(Nouveau<TErreur>(ParametresBase_RS_NomParametresInconnu()).get());
  return valeur;
}

// The templates are private and defined in this file, so these typed methods are the way in for
// callers. A new value type needs its own pair, a TryGet and a Get.
bool TDictionnaireParametres::TryGetBooleen(const QString& ANomParametre, bool& AValeur) const {
  return TryGet<IParametreBooleen>(ANomParametre, AValeur);
}
bool TDictionnaireParametres::TryGetInteger(const QString& ANomParametre, int32_t& AValeur) const {
  return TryGet<IParametreInteger>(ANomParametre, AValeur);
}
bool TDictionnaireParametres::TryGetCardinal(const QString& ANomParametre, uint32_t& AValeur) const {
  return TryGet<IParametreCardinal>(ANomParametre, AValeur);
}
bool TDictionnaireParametres::TryGetString(const QString& ANomParametre, QString& AValeur) const {
  return TryGet<IParametreString>(ANomParametre, AValeur);
}
bool TDictionnaireParametres::TryGetDateTime(const QString& ANomParametre, TDateTime& AValeur) const {
  return TryGet<IParametreDateTime>(ANomParametre, AValeur);
}
bool TDictionnaireParametres::TryGetInt64(const QString& ANomParametre, int64_t& AValeur) const {
  return TryGet<IParametreInt64>(ANomParametre, AValeur);
}
bool TDictionnaireParametres::TryGetIntegerArray(const QString& ANomParametre, TIntegerDynArray& AValeur) const {
  return TryGet<IParametreIntegerArray>(ANomParametre, AValeur);
}

// Here the value type is given explicitly, because it cannot be deduced from the result as it is
// from AValeur in TryGet.
bool TDictionnaireParametres::GetBooleen(const QString& ANomParametre) const {
  return Get<IParametreBooleen, bool>(ANomParametre);
}
int32_t TDictionnaireParametres::GetInteger(const QString& ANomParametre) const {
  return Get<IParametreInteger, int32_t>(ANomParametre);
}
uint32_t TDictionnaireParametres::GetCardinal(const QString& ANomParametre) const {
  return Get<IParametreCardinal, uint32_t>(ANomParametre);
}
QString TDictionnaireParametres::GetString(const QString& ANomParametre) const {
  return Get<IParametreString, QString>(ANomParametre);
}
TDateTime TDictionnaireParametres::GetDateTime(const QString& ANomParametre) const {
  return Get<IParametreDateTime, TDateTime>(ANomParametre);
}
int64_t TDictionnaireParametres::GetInt64(const QString& ANomParametre) const {
  return Get<IParametreInt64, int64_t>(ANomParametre);
}
TIntegerDynArray TDictionnaireParametres::GetIntegerArray(const QString& ANomParametre) const {
  return Get<IParametreIntegerArray, TIntegerDynArray>(ANomParametre);
}

// --- field selections ----------------------------------------------------------------

void TFSRollbackTransaction::SerialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                             IFormatter* Formateur) {
  // The object decides: one that offers the rollback interface writes itself, any other takes the
  // inherited route. Self is passed on in both cases, so the selection in use stays known further
  // down.
  if (Ptr<IFSRollbackTransaction> rollback = Supports<IFSRollbackTransaction>(Objet))
    rollback->EcrirePourRollback(Formateur, Self);
  else
    TFSElements::SerialiserObjet(Self, Objet, Formateur);
}

void TFSRollbackTransaction::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                               IFormatter* Formateur) {
  if (Ptr<IFSRollbackTransaction> rollback = Supports<IFSRollbackTransaction>(Objet))
    rollback->LirePourRollback(Formateur, Self);
  else
    TFSElements::DeserialiserObjet(Self, Objet, Formateur);
}

void TFSPersistanceParametresBase::DeserialiserObjet(const TCustomFormatSerialisationClass& Self, IInterface* Objet,
                                                     IFormatter* Formateur) {
  // Only reading is redirected; this class defines no writing of its own.
  if (Ptr<IFSPersistanceParametresBase> persistance = Supports<IFSPersistanceParametresBase>(Objet))
    persistance->LirePourPersistance(Formateur, Self);
  else
    TFSElements::DeserialiserObjet(Self, Objet, Formateur);
}

// --- the publisher -------------------------------------------------------------------

std::vector<QString> TPublisherParametresBase::CheminParametreBase(const TParametresBase* AParametreBase,
                                                                   TypeOperation AOperation,
                                                                   const QString& ANomParametre) {
  // For a set of class TX, an after-change operation and the name "ACTIF", the path is
  // "PARAMBASE", "TX", "ApresModification", "ACTIF". With a nil set the class name is left out,
  // not replaced, so the operation's text moves to second place.
  std::vector<QString> chemin{cFamilleEvenementsParametresBase};
  if (AParametreBase) chemin.push_back(AParametreBase->ClassName());
  // For the generic operation the path stops at the class, and ANomParametre is ignored even when
  // given.
  if (AOperation != TypeOperation::cNotifGenerique) {
    chemin.push_back(TexteOperation(AOperation));
    if (!ANomParametre.isEmpty()) chemin.push_back(ANomParametre);
  }
  return chemin;
}

void TPublisherParametresBase::NotifierParametreBase(const TParametresBase* AParametreBase, TypeOperation AOperation,
                                                     void* AArg, const QString& ANomParametre) {
  Notifier(CheminParametreBase(AParametreBase, AOperation, ANomParametre), AArg);
}

bool TPublisherParametresBase::GestionAbonnementParametreBase(bool AAbonner, const TParametresBase* AParametreBase,
                                                              TypeOperation AOperation, const QString& ANomParametre,
                                                              const TypeCallbackNotification& ACallback) {
  // Built by the same function as in NotifierParametreBase, so equal arguments lead to the same
  // path. Unsubscribing needs the arguments used to subscribe.
  const std::vector<QString> chemin = CheminParametreBase(AParametreBase, AOperation, ANomParametre);
  return AAbonner ? Abonner(ACallback, chemin) : Desabonner(ACallback, chemin);
}

void TPublisherParametresBase::InhiberEvenementsBase() {
  TPublisherStd::InhiberEvenementsBase();
  ActivationEvenement({cFamilleEvenementsParametresBase}, false);
}

void TPublisherParametresBase::DesinhiberEvenementsBase() {
  // Mirrors InhiberEvenementsBase: the family silenced last is reactivated first.
  ActivationEvenement({cFamilleEvenementsParametresBase}, true);
  TPublisherStd::DesinhiberEvenementsBase();
}

// --- the snapshot a level keeps of a set ---------------------------------------------

// One per set and per open transaction level that changed it: the set's
// state before that level's first change, written by the rollback selection
// into a memory stream of its own (a binary formatter, UTF-8). Committing
// forgets it; rolling back reads it into the set, field by field.
class TInfosRollbackParametresBase : public TInfosTransactionSupplementaire {
  KS_CLASSE(TInfosRollbackParametresBase, TInfosTransactionSupplementaire)
 public:
  TInfosRollbackParametresBase(const QString& ANom, TParametresBase* AParametres)
      : TInfosTransactionSupplementaire(ANom),
        FParametres(AParametres),
        FFormateur(NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr)) {}

  // The snapshot of the set's current state.
  void SerialiserParametres() {
    // Ends in the set's own Serialiser, by way of EcrirePourRollback.
    TFSRollbackTransaction::Class().SerialiserObjet(FParametres->AsIInterface(), FFormateur.get());
  }
  // Puts every field back to the snapshot (no command, no event). The flag is not used.
  void Rollback(bool AEtaitSimulation) override {
    // Writing left the stream at its end; without going back to the start, the reading would find
    // nothing.
    FFormateur->GetFlux()->SetPosition(0);
    TFSRollbackTransaction::Class().DeserialiserObjet(FParametres->AsIInterface(), FFormateur.get());
  }

 private:
  // The set must outlive the transaction levels that hold its snapshots, since Rollback writes
  // into it through this pointer.
  TParametresBase* FParametres;  // not owned
  Detenu<TBinaryFormatter> FFormateur;
};

// --- the set -------------------------------------------------------------------------

TParametresBase::~TParametresBase() = default;

void TParametresBase::Destroy() {
  // The two counted references are released here, before the inherited destruction; the publisher
  // is merely forgotten.
  FTransactionBase = nullptr;
  FPersistance = nullptr;
  FPublisher = nullptr;
  TObjetInterfacable::Destroy();
}

// This method and the four below all end in Serialiser or Deserialiser, so a set has one list of
// fields. A field that a descendant adds must appear in both, at the same place, or the reading of
// a snapshot goes out of step.
void TParametresBase::LirePourPersistance(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
}

void TParametresBase::EcrirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Serialiser(AFormateur, AFormat);
}

void TParametresBase::LirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
}

void TParametresBase::SerialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Serialiser(AFormateur, AFormat);
}

void TParametresBase::DeserialiserElements(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  Deserialiser(AFormateur, AFormat);
}

// The name rests on the class, so it tells sets apart only as long as those bound to one manager
// are of different classes.
QString TParametresBase::NomInfoRollback() const { return QStringLiteral("InfoRollback_") + ClassName(); }

void TParametresBase::MemoriserPourRollback() {
  if (!FTransactionBase) return;  // a set no persisted base has bound: nothing to remember
  // The same name serves to look for a snapshot and to attach one, which is how a second change in
  // the same level finds the first one's.
  const QString nom = NomInfoRollback();
  Ptr<ITransactionBase> t;
  // Outside a transaction t stays nil and the loop does not run. With levels 1, 2 and 3 open and a
  // snapshot in level 1 only, a change adds one to 3, then to 2, and stops at 1. The two new ones
  // hold the same state, as neither level had seen a change.
  FTransactionBase->GetTransactionCourante(t);
  // The levels that hold a snapshot are the current one and some of its
  // ancestors in a row: stop at the first that has one.
  while (t && !t->GetInfoSupplementaire(nom)) {
    // Taken before it is attached: a snapshot that fails leaves the level as it was.
    auto info = std::make_unique<TInfosRollbackParametresBase>(nom, this);
    // The constructor only prepares an empty stream. The state must be written now, while the set
    // still holds its old values.
    info->SerialiserParametres();
    // The level takes a list, even for one item; the moves hand it the ownership of the snapshot.
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
    infos.push_back(std::move(info));
    t->AjouterInfosSupplementaires(std::move(infos));
    // Past the outermost level there is no parent, t becomes nil and the loop ends.
    Ptr<ITransactionBase> parent;
    t->GetTransactionParente(parent);
    t = std::move(parent);
  }
}

// True means that nothing is to be recorded. ModifierValeur asks this first and so builds no
// parameter for a set without persistence.
bool TParametresBase::SansCommandeModification() { return !FPersistance || FPersistance->SansCommandeModification(); }

// The value is already stored in the set when ModifierValeur calls this, and the snapshots are
// already taken.
void TParametresBase::EnregistrerModification(uint32_t ANumeroModification,
                                              std::span<const Ptr<ICustomParametre>> AParametres, bool AForcer) {
  if (FPersistance) FPersistance->EnregistrerModification(ANumeroModification, AParametres, AForcer);
}

void DeclarerMetaInfoParametresBase() {
  DeclarerMetaInfoInterface<IFSRollbackTransaction>();
  DeclarerMetaInfoInterface<IFSPersistanceParametresBase>();
}

// One definition for each class that the header declares with KS_CLASSE_DECLAREE. The snapshot
// class is absent because it uses KS_CLASSE in its own body.
KS_CLASSE_DEFINIE(TDictionnaireParametres)
KS_CLASSE_DEFINIE(TFSRollbackTransaction)
KS_CLASSE_DEFINIE(TFSPersistanceParametresBase)
KS_CLASSE_DEFINIE(TPublisherParametresBase)
KS_CLASSE_DEFINIE(TParametresBase)

}  // namespace ks
