/*
 * Changes to parameter sets travel in two directions here. A change made on a bound set reaches
 * EnregistrerModification, which hands it to the base for recording; a recorded command comes back
 * through AppliquerCommande, which looks up the companion by name and applies the setter's number
 * and arguments to its set. The set's name links the two: the same string is the dictionary key,
 * the field stored in the command and the text checked in the base file. Reading must follow the
 * order of writing exactly, since names and markers are the means of noticing a shift.
 */
#include "database/netbase/NetParametresBase.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/Collation.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

// Of the three messages, the last one takes an argument: the class name of the rejected command,
// or "nil".
KS_CHAINE_RESSOURCE(NetParametresBase, NomIncorrect, "Nom de paramètres de base incorrect (décalage ?)")
KS_CHAINE_RESSOURCE(NetParametresBase, CanaryNonVerifie, "Canary non vérifié (décalage ?)")
KS_CHAINE_RESSOURCE(NetParametresBase, CommandeNonParametres, "La commande %s n'est pas une modification de paramètres")

namespace net_parametres_base {
constexpr TGUID GuidAliasMP = TGUID::Lire("{D3580BD0-AD6B-4EFC-9406-D80C72135C16}");
}  // namespace net_parametres_base

// ---------------------------------------------------------------------------

TNetParametresBase::TNetParametresBase(TNetBase* ABase, TParametresBase* AParametres, const QString& ANom)
    : TObjetInterfacable(false),
      FNom(ANom),
      FBase(ABase),
      FParametres(AParametres),
      FConvertisseurs(ABase ? ABase->Convertisseurs() : nullptr) {}

// AfterConstruction and Destroy share this test, so a working copy neither takes the binding nor
// clears it. Without it in Destroy, closing a copy would cut the source's set off from its
// persistence. A companion with no base still binds its set.
bool TNetParametresBase::LieAuxParametres() const {
  // A working copy shares its in-memory base with its source, whose own
  // companions keep the binding.
  return FParametres && !(FBase && FBase->EtatActif(EtatNetBaseCopieDeTravail));
}

void TNetParametresBase::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  if (!LieAuxParametres()) return;
  FParametres->SetPersistance(this);
  // The transaction manager is null when there is no base or when the base does not offer
  // IBaseTrans.
  FParametres->SetTransactionBase(FBase ? Supports<IBaseTrans>(FBase).get() : nullptr);
}

void TNetParametresBase::Destroy() {
  if (LieAuxParametres()) {
    // The set outlives this companion, so both pointers are cleared before destruction goes on;
    // otherwise the set would keep calling a freed object.
    FParametres->SetPersistance(nullptr);
    FParametres->SetTransactionBase(nullptr);
  }
  TObjetInterfacable::Destroy();
}

void TNetParametresBase::EnregistrerModification(uint32_t ANumeroModification,
                                                 std::span<const Ptr<ICustomParametre>> AParametres, bool AForcer) {
  if (!FBase) return;
  if (Ptr<IGestionNetModifParametreBase> gestion = Supports<IGestionNetModifParametreBase>(FBase))
    gestion->EnregistrerModificationParametres(FNom, ANumeroModification, AParametres, AForcer);
}

// This question has a side effect: each call made while recording is off marks the session of a
// loaded base. A base that is not yet loaded stays unmarked.
bool TNetParametresBase::SansCommandeModification() {
  if (!FBase) return true;
  const bool enregistrement = FBase->GetEnregistrementCommandes();
  // A loaded base changed without a command: its work session says so.
  if (!enregistrement && FBase->EstChargee() && FBase->Session()) FBase->Session()->Marquer();
  return !enregistrement;
}

int32_t TNetParametresBase::ValeurTousDroitsBase() { return FBase ? FBase->GetValeurTousDroits() : 0; }

QString TNetParametresBase::NomFichierBase() { return FBase ? FBase->NomFichier() : QString(); }

bool TNetParametresBase::BaseChargee() { return FBase && FBase->EstChargee(); }

void TNetParametresBase::Lire(IFormatter* AFormateur) {
  // The name read is compared but not stored, so FNom keeps its own case. That matters because the
  // dictionary compares exactly: "Abc" in the file passes for a set named "ABC", yet looking up
  // "Abc" would not find it.
  QString nom;
  AFormateur->LireString(nom);
  if (ComparerTextes(nom, FNom, false) != 0)
    throw EExceptionLectureFichier(Nouveau<TErreur>(NetParametresBase_RS_NomIncorrect()).get());
}

// Descendants have to call this before writing their fields, because Lire expects the name first.
void TNetParametresBase::Ecrire(IFormatter* AFormateur) { AFormateur->EcrireString(FNom); }

void TNetParametresBase::EcrireCanary(IFormatter* AFormateur) { AFormateur->EcrireCardinal(cCanaryParametresBase); }

void TNetParametresBase::VerifierCanary(IFormatter* AFormateur) {
  uint32_t valeur = 0;
  // A marker cut short is the stream's read error (or, on a formatter without
  // exceptions, leaves 0, which is not the marker either).
  AFormateur->LireCardinal(valeur);
  // A shift of a single byte is enough to fail: starting one byte late, with 00 after the marker,
  // the bytes CD EF FF 00 give 0x00FFEFCD.
  if (valeur != cCanaryParametresBase)
    throw EExceptionLectureFichier(Nouveau<TErreur>(NetParametresBase_RS_CanaryNonVerifie()).get());
}

// ---------------------------------------------------------------------------

void TDictionnaireNetParametresBase::AjouterNetParametresBase(Detenu<TNetParametresBase> ANetParametresBase) {
  if (!ANetParametresBase) return;
  const QString nom = ANetParametresBase->Nom();
  // Tested before the insertion because emplace leaves an existing entry in place without raising,
  // and the duplicate would go unnoticed.
  if (FDictionnaire.count(nom) != 0) throw EListError(Exception_RS_DoublonsNonAutorises());
  FDictionnaire.emplace(nom, std::move(ANetParametresBase));
}

// The dictionary keeps ownership of the object returned, so callers must not free it, and they
// have to handle null.
TNetParametresBase* TDictionnaireNetParametresBase::GetParametre(const QString& ANom) const {
  auto it = FDictionnaire.find(ANom);
  return it == FDictionnaire.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------

TNetDonneeParametresBase::TNetDonneeParametresBase(TNetBase* ABase)
    : TCustomNetDonnee(ABase, NomDonneeParametres()), FDictionnaire(std::make_unique<TDictionnaireNetParametresBase>()) {}

const QString& TNetDonneeParametresBase::NomDonneeParametres() {
  static const QString nom = QStringLiteral("PARAMBASE");
  return nom;
}

void TNetDonneeParametresBase::AjouterNetParametres(Detenu<TNetParametresBase> ANetParametresBase) {
  if (!ANetParametresBase) return;
  FDictionnaire->AjouterNetParametresBase(std::move(ANetParametresBase));
}

// FDictionnaire is null from here on, so neither AjouterNetParametres with an object nor
// Dictionnaire may be called afterwards.
void TNetDonneeParametresBase::Destroy() {
  // The companions unbind their sets before the item lets its base go.
  FDictionnaire.reset();
  TCustomNetDonnee::Destroy();
}

void TNetDonneeParametresBase::AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) {
  AErreur = nullptr;
  // The cast gives null for a null command as well as for another class, so both raise below.
  auto* commande = dynamic_cast<TCommandeModificationParametreBase*>(ACommande);
  if (!commande)
    throw EInvalidCast(Format(NetParametresBase_RS_CommandeNonParametres(),
                              ACommande ? ACommande->ClassName() : QStringLiteral("nil")));
  TNetParametresBase* netParametres = FDictionnaire->GetParametre(commande->NomParametres());
  if (!netParametres || !netParametres->Parametres() || !commande->Parametres()) return;
  netParametres->Parametres()->AppliquerModification(commande->NumeroModification(), *commande->Parametres());
}

// ---------------------------------------------------------------------------

TCommandeModificationParametreBase::TCommandeModificationParametreBase(bool AutoLiberation)
    : TCommandeModification(AutoLiberation) {}

TCommandeModificationParametreBase::TCommandeModificationParametreBase(
    TNetDonneeParametresBase* AParametresBase, std::span<const Ptr<ICustomParametre>> AParametres,
    uint32_t ANumeroModification, const QString& ANom)
    : TCommandeModification(AParametresBase, ActionsCommandeToutes),
      FNom(ANom),
      FNumeroModification(ANumeroModification),
      FParametres(std::make_unique<TDictionnaireParametres>()) {
  // Entries are dereferenced without a test, so the span must hold no null parameter.
  for (const Ptr<ICustomParametre>& parametre : AParametres) FParametres->Ajouter(parametre->GetNom(), parametre.get());
}

TCommandeModificationParametreBase::~TCommandeModificationParametreBase() = default;

void TCommandeModificationParametreBase::EcrireChamps(IFormatter* AFormateur,
                                                      const TCustomFormatSerialisationClass& AFormat) {
  TCommandeModification::EcrireChamps(AFormateur, AFormat);
  AFormateur->EcrireString(FNom);
  // The number goes through a signed 32-bit field and is cast back on reading, so the full
  // unsigned range survives: 4294967295 is written as -1 and read as 4294967295.
  AFormateur->EcrireInteger(int32_t(FNumeroModification));
  const int32_t nombre = FParametres ? FParametres->Nombre() : 0;
  AFormateur->EcrireInteger(nombre);
  for (int32_t i = 0; i < nombre; ++i) {
    const auto& [nom, parametre] = FParametres->Element(i);
    AFormateur->EcrireString(nom);
    // The elements selection is used whatever AFormat is, and LireChamps does the same; AFormat
    // serves the inherited fields alone.
    AFormateur->EcrireObjet(parametre.get(), TFSElements::Class());
  }
}

void TCommandeModificationParametreBase::LireChamps(IFormatter* AFormateur,
                                                    const TCustomFormatSerialisationClass& AFormat) {
  TCommandeModification::LireChamps(AFormateur, AFormat);
  // Created before any early return, so a read cut short in the fields below still leaves
  // Parametres() non-null.
  if (!FParametres) FParametres = std::make_unique<TDictionnaireParametres>();
  int32_t numero = 0;
  int32_t nombre = 0;
  if (AFormateur->LireString(FNom) < 0 || AFormateur->LireInteger(numero) < 0) return;
  FNumeroModification = uint32_t(numero);
  if (AFormateur->LireInteger(nombre) < 0) return;
  // The loop would take a negative count for an empty list, so it raises instead. The size test
  // that follows multiplies in 64 bits: a count of 1073741824 needs 4294967296 bytes, which 32
  // bits cannot hold.
  if (nombre < 0) throw TCustomFormateur::ErreurLecture();
  // Each parameter takes at least its name's count.
  if (!AFormateur->VerifierReste(int64_t(nombre) * 4)) return;
  for (int32_t i = 0; i < nombre; ++i) {
    QString nom;
    if (AFormateur->LireString(nom) < 0) return;
    Ptr<IInterface> objet = AFormateur->LireObjet(TFSElements::Class());
    // A nil object ("NIL") is no parameter either.
    Ptr<ICustomParametre> parametre = Supports<ICustomParametre>(objet);
    if (!parametre) throw EIntfCastError();
    // The object section carries the value without the name, so the name is put back here and
    // matches the dictionary key.
    parametre->SetNom(nom);
    FParametres->Ajouter(nom, parametre.get());
  }
}

// Self is not consulted: the answer is the same alias whichever class is passed.
Ptr<IMetaInfo> TCommandeModificationParametreBase::MetaInfoAlias(const TCommandeModificationClass& Self) {
  return TSingletonMetaInfo::GetMetaInfo(net_parametres_base::GuidAliasMP, QStringLiteral("MP"));
}

// ---------------------------------------------------------------------------

void DeclarerMetaInfoNetParametresBase() { TCommandeModificationParametreBase::Class().DeclarerMetaInfoClasse(); }

KS_CLASSE_DEFINIE(TNetParametresBase)
KS_CLASSE_DEFINIE(TDictionnaireNetParametresBase)
KS_CLASSE_DEFINIE(TNetDonneeParametresBase)
KS_CLASSE_DEFINIE(TCommandeModificationParametreBase)

}  // namespace ks
