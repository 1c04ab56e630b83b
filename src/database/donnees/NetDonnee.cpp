/*
 * Runs the steps by which a persisted item is written or read, and gathers their errors into one
 * result raised at the end. A stored table adds a serialiser and one record buffer, built after
 * construction and released in reverse order; conversions between article and stored record pass
 * through that buffer. A work session notifies listeners when its mark changes. The converters
 * dictionary owns its objects by name and runs those registered for the end of a reading or for a
 * table class.
 */
#include "database/donnees/NetDonnee.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

// Each line gives an accessor, such as NetDonnee_RS_ErreurSerialisation(), whose %s receives the
// item's name.
KS_CHAINE_RESSOURCE(NetDonnee, ErreurSerialisation, "Erreur de sérialisation NetDonnee %s")
KS_CHAINE_RESSOURCE(NetDonnee, ErreurDeserialisation, "Erreur de désérialisation NetDonnee %s")
KS_CHAINE_RESSOURCE(NetDonnee, ChiffrementNonDisponible, "%s : chiffrement des enregistrements non disponible")
KS_CHAINE_RESSOURCE(NetDonnee, TitreConvertisseursPostLecture,
                    "---------------------------------------\r\nCONVERTISSEURS TraiterPostLecture")
KS_CHAINE_RESSOURCE(NetDonnee, TitreErreurs, "Erreurs")

// ---------------------------------------------------------------------------
// Error gathering.

void AjouterErreur(IResultat* AEnfant, Ptr<IResultat>& AParent, const QString& ATitre) {
  // The parent is left alone without a child error, so a parent that was empty at the start and is
  // set at the end means that something failed.
  if (!AEnfant) return;
  if (!AParent) AParent = Nouveau<TErreur>(ATitre);
  AParent->AjouterResultat(AEnfant);
}

void AjouterErreur(IInterface* AEnfant, Ptr<IResultat>& AParent, const QString& ATitre) {
  if (!AEnfant) return;
  // An interface that does not answer IResultat leaves enfant empty and adds nothing. Passing
  // enfant.get() selects the IResultat overload, so this is no recursion.
  const Ptr<IResultat> enfant = Supports<IResultat>(AEnfant);
  AjouterErreur(enfant.get(), AParent, ATitre);
}

// ---------------------------------------------------------------------------

TCustomNetDonnee::TCustomNetDonnee(IInfosNetBase* ABase, const QString& ANom)
    : TObjetSerialisable(false), FNom(ANom), FInfosNetBase(ABase) {}

void TCustomNetDonnee::Destroy() {
  // Listeners are called first, while the item still has its name and its base.
  FSurDestruction.Invoquer(this);
  FInfosNetBase = nullptr;
  TObjetSerialisable::Destroy();
}

void TCustomNetDonnee::SetEnvoiPartiel(bool AValeur) {
  // Setting the same value again must not run a hook a second time.
  if (AValeur == FEnvoiPartiel) return;
  // Stored before the hook runs, so a hook that asks GetEnvoiPartiel gets the new value.
  FEnvoiPartiel = AValeur;
  if (AValeur)
    DebutEnvoiPartiel();
  else
    FinEnvoiPartiel();
}

void TCustomNetDonnee::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  const QString titre = Format(NetDonnee_RS_ErreurSerialisation(), FNom);
  // One parent serves all four steps; erreur holds only the current step's error.
  Ptr<IResultat> parent;
  Ptr<IResultat> erreur;
  AvantEcriture(erreur);
  AjouterErreur(erreur.get(), parent, titre);
  // Without this reset, a step that succeeds would have the previous step's error chained again.
  erreur = nullptr;
  EcrireEntete(AFormateur, erreur);
  AjouterErreur(erreur.get(), parent, titre);
  erreur = nullptr;
  EcrireDonnees(AFormateur, erreur);
  AjouterErreur(erreur.get(), parent, titre);
  erreur = nullptr;
  ApresEcriture(erreur);
  AjouterErreur(erreur.get(), parent, titre);
  // Raised only after the last step, with all the errors gathered. An exception thrown by a step
  // itself is not caught here and leaves at once.
  if (parent) throw EExceptionSerializationNetDonnee(parent.get());
}

void TCustomNetDonnee::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  const QString titre = Format(NetDonnee_RS_ErreurDeserialisation(), FNom);
  Ptr<IResultat> parent;
  Ptr<IResultat> erreur;
  // Same pattern as writing: if LireEntete and ApresLecture both answer an error, the exception
  // carries one parent with two children.
  AvantLecture(erreur);
  AjouterErreur(erreur.get(), parent, titre);
  erreur = nullptr;
  LireEntete(AFormateur, erreur);
  AjouterErreur(erreur.get(), parent, titre);
  erreur = nullptr;
  LireDonnees(AFormateur, erreur);
  AjouterErreur(erreur.get(), parent, titre);
  erreur = nullptr;
  ApresLecture(erreur);
  AjouterErreur(erreur.get(), parent, titre);
  if (parent) throw EExceptionDeserializationNetDonnee(parent.get());
}

// ---------------------------------------------------------------------------

TCustomNetTable::TCustomNetTable(IInfosNetBase* ABase, const QString& ANom, const TypeVersion& AVersion)
    : TCustomNetDonnee(ABase, ANom) {
  SetVersion(AVersion);
}

// This work cannot move to the constructor: it calls virtual methods, one of them pure here, which
// reach the derived table only once the object is complete.
void TCustomNetTable::AfterConstruction() {
  TCustomNetDonnee::AfterConstruction();
  FChiffre = ChiffrementActif();
  // The program carries no cipher key: a descriptor that asks for enciphered
  // records is refused rather than given a key built into the program.
  if (FChiffre)
    throw EExceptionNet(
        Nouveau<TErreur>(Format(NetDonnee_RS_ChiffrementNonDisponible(), NomDonnee())).get());
  // The serialiser comes before the buffer, because NouveauTampon asks it for the container.
  FSerialisateur = CreerSerialisateurEnregistrement(FChiffre);
  FTampon = NouveauTampon();
}

void TCustomNetTable::Destroy() {
  // The buffer is released through the serialiser, so it must go first. The test covers a table
  // whose buffer was not built.
  if (FTampon) LibererTampon(FTampon);
  FTampon = nullptr;
  FSerialisateur = nullptr;
  TCustomNetDonnee::Destroy();
}

TConteneurParametre* TCustomNetTable::NouveauTampon() const {
  // The caller owns the container and gives it back through LibererTampon.
  return FSerialisateur->CreerConteneur(ClassName());
}

void TCustomNetTable::LibererTampon(TConteneurParametre* ATampon) const {
  FSerialisateur->DetruireConteneur(ATampon, true);
}

void TCustomNetTable::ConvertirTamponEnArticle(void* ARecord, Ptr<IResultat>& AErreur, TypeActionNetXi AAction) {
  ConvertirEnArticle(TamponEnregistrement(), ARecord, AErreur, AAction);
}

void TCustomNetTable::ConvertirArticleEnTampon(const void* ARecord, Ptr<IResultat>& AErreur, uint32_t ANumero,
                                               bool AFlag) {
  // The buffer is reused for each record, so a field the conversion leaves unset would otherwise
  // keep the previous record's value.
  FSerialisateur->ReinitialiserMemoire(TamponEnregistrement(), true);
  ConvertirEnEnregistrement(ARecord, TamponEnregistrement(), AErreur, ANumero, AFlag);
}

// ---------------------------------------------------------------------------

void TNetSessionDeTravail::Notifier() {
  // Without invokers the mark still changes, but nobody is told.
  if (FInvocateurs)
    FInvocateurs->GetInvocateurMultiple<TSessionDeTravailChangeEvent>().Invoquer(this);
}

void TNetSessionDeTravail::Marquer() {
  if (FMarquee || !EstActive()) return;
  // Changed before the notification: a listener sees the new state, and calling Marquer again from
  // there does nothing.
  FMarquee = true;
  Notifier();
}

void TNetSessionDeTravail::Fermer() {
  // EstActive is not asked here, so a mark can be cleared after the session has become inactive.
  if (!FMarquee) return;
  FMarquee = false;
  Notifier();
}

// ---------------------------------------------------------------------------

void TTranslateurCardinal::AjouterTranslation(uint32_t AAncien, uint32_t ANouveau) {
  // Tested explicitly because QHash::insert would silently replace the earlier value.
  if (FTranslations.contains(AAncien)) throw EListError(Exception_RS_DoublonsNonAutorises());
  FTranslations.insert(AAncien, ANouveau);
}

TDictionnaireConvertisseurs::~TDictionnaireConvertisseurs() {
  // The counted views go before the objects they point into.
  FConvertisseursPostTable.clear();
}

void TDictionnaireConvertisseurs::AjouterConvertisseur(const QString& ANom, Detenu<TObjetInterfacable> AObjet) {
  if (!AObjet || FDictionnaire.count(ANom)) return;
  // Asked before the move below, which leaves AObjet empty.
  const bool postLecture = bool(Supports<IConvertisseurPostLecture>(AObjet.get()));
  FDictionnaire.emplace(ANom, std::move(AObjet));
  if (postLecture) FListeConvertisseursPostLecture.Append(ANom);
}

void TDictionnaireConvertisseurs::AjouterConvertisseurPostTable(const QString& ANom, Detenu<TObjetInterfacable> AObjet,
                                                                const std::vector<const TClass*>& AClassesTables) {
  // Tested here as well as in AjouterConvertisseur: a refused object is freed there, and its view
  // must not enter the table lists.
  if (!AObjet || FDictionnaire.count(ANom)) return;
  const Ptr<IConvertisseurPostTable> convertisseur = Supports<IConvertisseurPostTable>(AObjet.get());
  AjouterConvertisseur(ANom, std::move(AObjet));
  if (!convertisseur) return;
  for (const TClass* classe : AClassesTables) FConvertisseursPostTable[classe].push_back(convertisseur);
}

void TDictionnaireConvertisseurs::AjouterTranslateurCardinal(const QString& ANom) {
  AjouterConvertisseur(ANom, NouveauDetenu<TTranslateurCardinal>());
}

void TDictionnaireConvertisseurs::AjouterTranslation(const QString& ANom, uint32_t AAncien, uint32_t ANouveau) {
  if (const Ptr<ITranslateurCardinal> t = Supports<ITranslateurCardinal>(Get(ANom)))
    t->AjouterTranslation(AAncien, ANouveau);
}

uint32_t TDictionnaireConvertisseurs::Translater(const QString& ANom, uint32_t AAncien) {
  // Zero answers zero without a lookup, even if a pair was registered for it.
  if (AAncien == 0) return 0;
  const Ptr<ITranslateurCardinal> t = Supports<ITranslateurCardinal>(Get(ANom));
  // A result of 0 does not tell a missing translator from a missing pair.
  return t ? t->Translater(AAncien) : 0;
}

// The pointer is borrowed: the dictionary keeps ownership, and Supprimer ends its validity.
TObjetInterfacable* TDictionnaireConvertisseurs::Get(const QString& ANom) const {
  const auto it = FDictionnaire.find(ANom);
  return it == FDictionnaire.end() ? nullptr : it->second.get();
}

void TDictionnaireConvertisseurs::Supprimer(const QString& ANom) {
  const auto it = FDictionnaire.find(ANom);
  if (it == FDictionnaire.end()) return;
  // Post-table converters of the object go with it.
  for (auto& [classe, convertisseurs] : FConvertisseursPostTable)
    std::erase_if(convertisseurs, [&](const Ptr<IConvertisseurPostTable>& c) {
      // Both sides are brought to IInterface, so the object and its post-table view can be
      // compared as one identity.
      return Supports<IInterface>(it->second.get()).get() == Supports<IInterface>(c).get();
    });
  // Erased last, since the comparison above still needs the object and the views must be gone
  // before it is freed.
  FDictionnaire.erase(it);
}

void TDictionnaireConvertisseurs::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  const QString titre = NetDonnee_RS_TitreConvertisseursPostLecture();
  // The count is read again at each turn, so a converter registered during the pass is run too.
  for (int32_t i = 0; i < FListeConvertisseursPostLecture.Count(); ++i) {
    const Ptr<IConvertisseurPostLecture> convertisseur =
        Supports<IConvertisseurPostLecture>(Get(FListeConvertisseursPostLecture.GetVal(i)));
    if (!convertisseur) continue;
    Ptr<IResultat> erreur;
    try {
      convertisseur->TraiterPostLecture(erreur);
    } catch (const Exception& e) {
      // The exception's message replaces any error the converter had already answered.
      erreur = Nouveau<TErreur>(e.Message());
    }
    AjouterErreur(erreur.get(), AErreur, titre);
  }
}

void TDictionnaireConvertisseurs::TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) {
  const auto it = FConvertisseursPostTable.find(AClasseTable);
  if (it == FConvertisseursPostTable.end()) return;
  // The loop walks a copy, so a converter that changes the registrations does not disturb the
  // iteration.
  const std::vector<Ptr<IConvertisseurPostTable>> convertisseurs = it->second;
  for (const Ptr<IConvertisseurPostTable>& convertisseur : convertisseurs) {
    Ptr<IResultat> erreur;
    try {
      convertisseur->TraiterPostTable(AClasseTable, erreur);
    } catch (const Exception&) {
      // When the exception is dropped, an error answered before it is still gathered below.
      if (OptionsLibrairies.debug) throw;
    }
    AjouterErreur(erreur.get(), AErreur, NetDonnee_RS_TitreErreurs());
  }
}

KS_CLASSE_DEFINIE(TCustomNetDonnee)
KS_CLASSE_DEFINIE(TCustomNetTable)
KS_CLASSE_DEFINIE(TNetSessionDeTravail)
KS_CLASSE_DEFINIE(TTranslateurCardinal)
KS_CLASSE_DEFINIE(TDictionnaireConvertisseurs)

}  // namespace ks
