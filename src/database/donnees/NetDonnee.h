// Persisted data items: what every item of a persisted base shares.
//
// A persisted base is a named set of data items (stored tables, persisted
// parameter sets). Each writes itself to the base file, and reads itself
// back, in four steps (before, head, body, after); every step runs even when
// an earlier one failed, and each step's error is chained under one parent
// titled with the item's name, raised at the end as one exception.
//
// TCustomNetTable is the layer of stored tables: it owns the serialiser of
// the table's stored record layout and one value buffer of that layout (the
// stored form of the record being read or written). Stored records are
// written in clear: the program carries no cipher key, and a descriptor
// class that asks for encipherment is refused at creation.
//
// Also here: the base's work session (marked after every change made through
// the stored tables), the converters that repair data read from an older
// base, and the error-gathering routines of the whole persistence layer.
//
// Threads: the main thread, like the base. Ownership: items are explicitly
// freed objects (NouveauDetenu), freed by their base; the converters
// dictionary owns its converters.
#pragma once

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/text/Chaines.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/ListesValeurs.h"

namespace ks {

class TCustomNetDonnee;

// ---------------------------------------------------------------------------
// Error gathering.

// Nothing when AEnfant is nil; otherwise AParent, while still empty, becomes
// a new TErreur titled ATitre, and AEnfant is chained under it.
void AjouterErreur(IResultat* AEnfant, Ptr<IResultat>& AParent, const QString& ATitre);
// The same with a plain interface, taken as its IResultat.
void AjouterErreur(IInterface* AEnfant, Ptr<IResultat>& AParent, const QString& ATitre);
// The same, the title formatted (Format) only when the parent is made.
template <class... A>
void AjouterErreurFormat(IResultat* AEnfant, Ptr<IResultat>& AParent, const QString& AFormat, const A&... AArguments) {
  if (!AEnfant) return;
  if (!AParent) AParent = Nouveau<TErreur>(Format(AFormat, AArguments...));
  AParent->AjouterResultat(AEnfant);
}

// ---------------------------------------------------------------------------
// What an item reads of its base.

// State numbers of a base's state set used by its items.
inline constexpr int EtatNetBaseLecture = 0;            // being read, commands replayed at load
inline constexpr int EtatNetBaseFluxRecu = 11;          // read from a received stream
inline constexpr int EtatNetBaseFluxRecuComplet = 12;
inline constexpr int EtatNetBaseCopieDeTravail = 9;     // a working copy of a base
inline constexpr int EtatNetBaseSansInitiaux21 = 21;
inline constexpr int EtatNetBaseSansArticlesInitiaux = 31;

struct IInfosNetBase : virtual IInterface {
  KS_INTERFACE(IInfosNetBase, "{96B0CBEC-8EF1-40E0-888E-3EE4BA5D33E1}")
  // The product kind read from the file's head.
  virtual uint8_t GetProduitFichierLu() = 0;
  // The version of the file being read, and the current data version.
  virtual TypeVersion GetVersionFichier() = 0;
  virtual TypeVersion GetVersionDonnees() = 0;
  // The version of the running program.
  virtual TypeVersion GetVersionProgramme() = 0;
  // The state set, one bit per state number.
  virtual uint32_t Etats() = 0;
  // The all-rights value (every right when not 0).
  virtual int32_t GetValeurTousDroits() = 0;
  // A received stream is being read (EtatNetBaseFluxRecu without EtatNetBaseFluxRecuComplet).
  virtual bool LectureFluxRecu() = 0;
  // Bits 0 and 1 (a sample base) of the base flags.
  virtual bool GetFlagBase0() = 0;
  virtual bool EstBaseExemple() = 0;
  virtual void SetFlagBase0(bool AValeur) = 0;
  virtual void SetBaseExemple(bool AValeur) = 0;

 protected:
  ~IInfosNetBase() = default;
};

inline bool EtatPresent(uint32_t AEtats, int AEtat) { return (AEtats >> AEtat) & 1u; }

// ---------------------------------------------------------------------------
// Partial sending.

struct INetEnvoiPartiel : virtual IInterface {
  KS_INTERFACE(INetEnvoiPartiel, "{F9EF9266-97DA-410A-8A9C-B17BC0869831}")
  virtual void DebutEnvoiPartiel() = 0;
  virtual void FinEnvoiPartiel() = 0;
  virtual bool GetEnvoiPartiel() = 0;
  // A different value is stored and runs DebutEnvoiPartiel (on) or FinEnvoiPartiel (off).
  virtual void SetEnvoiPartiel(bool AValeur) = 0;

 protected:
  ~INetEnvoiPartiel() = default;
};

// Fired with the item being destroyed.
using TOnDeleteCustomNetDonnee = TMethode<void(TCustomNetDonnee*)>;

// ---------------------------------------------------------------------------

class TCustomNetDonnee : public TObjetSerialisable, public virtual INetEnvoiPartiel {
  KS_CLASSE_DECLAREE(TCustomNetDonnee, TObjetSerialisable)
  KS_INTERFACES(INetEnvoiPartiel)
 public:
  // An item named ANom of the base ABase (its IInfosNetBase), with no format version.
  TCustomNetDonnee(IInfosNetBase* ABase, const QString& ANom);

  const QString& NomDonnee() const { return FNom; }
  IInfosNetBase* InfosNetBase() const { return FInfosNetBase.get(); }
  const TypeVersion& Version() const { return FVersion; }
  void SetVersion(std::initializer_list<uint8_t> ANumeros) { FVersion = TypeVersion(ANumeros); }
  void SetVersion(const TypeVersion& AVersion) { FVersion = AVersion; }
  TInvocateurMethodes<TOnDeleteCustomNetDonnee>& SurDestruction() { return FSurDestruction; }

  // AvantEcriture, EcrireEntete, EcrireDonnees, ApresEcriture, every one run;
  // their errors under "Erreur de sérialisation NetDonnee <name>", raised as
  // EExceptionSerializationNetDonnee.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // The same with the reading steps, "Erreur de désérialisation NetDonnee
  // <name>" and EExceptionDeserializationNetDonnee.
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // INetEnvoiPartiel (the hooks are empty here).
  void DebutEnvoiPartiel() override {}
  void FinEnvoiPartiel() override {}
  bool GetEnvoiPartiel() override { return FEnvoiPartiel; }
  void SetEnvoiPartiel(bool AValeur) override;

  virtual void LireEntete(IFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  virtual void LireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  virtual void AvantLecture(Ptr<IResultat>& AErreur) {}
  virtual void ApresLecture(Ptr<IResultat>& AErreur) {}
  virtual void EcrireEntete(IFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  virtual void EcrireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  virtual void AvantEcriture(Ptr<IResultat>& AErreur) {}
  virtual void ApresEcriture(Ptr<IResultat>& AErreur) {}
  // The class name of the in-memory table behind the item; empty here.
  virtual QString NomClasseTable() { return {}; }
  // Applies a modification command addressed to this item; nothing here.
  virtual void AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) {}

 protected:
  // Fires TOnDeleteCustomNetDonnee, then lets the base go.
  void Destroy() override;

 private:
  TInvocateurMethodes<TOnDeleteCustomNetDonnee> FSurDestruction;
  bool FEnvoiPartiel = false;
  QString FNom;
  Ptr<IInfosNetBase> FInfosNetBase;
  TypeVersion FVersion;
};

// ---------------------------------------------------------------------------

// The actions of the table operations, written as a byte in commands.
enum class TypeActionNetXi : uint8_t { Creation = 0, Modification = 1, Suppression = 2 };

class TCustomNetTable : public TCustomNetDonnee {
  KS_CLASSE_DECLAREE(TCustomNetTable, TCustomNetDonnee)
 public:
  TCustomNetTable(IInfosNetBase* ABase, const QString& ANom, const TypeVersion& AVersion = {});
  // Builds the serialiser and the record buffer (the descriptor is complete by now).
  void AfterConstruction() override;

  // Records are enciphered: off in this program (ChiffrementActif answers False).
  bool Chiffre() const { return FChiffre; }
  ISerialisateurParametre* Serialisateur() const { return FSerialisateur.get(); }
  // The stored record being read or written.
  void* TamponEnregistrement() const { return FTampon ? FTampon->AdresseValeur() : nullptr; }
  // The byte size of the stored layout.
  int32_t TailleEnregistrement() const { return FSerialisateur->TailleValeur(); }
  // A new value buffer keyed by the descriptor's class name, and its release.
  TConteneurParametre* NouveauTampon() const;
  void LibererTampon(TConteneurParametre* ATampon) const;

  // The stored record (from the record buffer) into ARecord.
  void ConvertirTamponEnArticle(void* ARecord, Ptr<IResultat>& AErreur, TypeActionNetXi AAction);
  // ARecord into the record buffer, cleared first.
  void ConvertirArticleEnTampon(const void* ARecord, Ptr<IResultat>& AErreur, uint32_t ANumero, bool AFlag);

  // The serialiser of the stored record type T (the byte size and the cipher
  // flag are passed on; the serialiser does not use them).
  template <class T>
  static Ptr<ISerialisateurParametre> GetSerialisateurEnregistrement(int32_t ATaille, bool AChiffre) {
    (void)ATaille;
    (void)AChiffre;
    return SerialisateurEnregistrement<T>();
  }

  // Virtual operations of the stored tables.
  virtual bool ChiffrementActif() { return false; }
  virtual Ptr<ISerialisateurParametre> CreerSerialisateurEnregistrement(bool AChiffre) = 0;
  virtual void AvantTraitementCommande(TypeActionNetXi AAction, uint32_t ANumero) {}
  virtual void ApresTraitementCommande(TypeActionNetXi AAction, uint32_t ANumero) {}
  // Fills ARecord from the stored record AEnregistrement. An answered error
  // carrying IAbandonLectureArticle skips the record silently; one carrying
  // IRejetLectureArticle skips it and is reported with the reading's errors.
  virtual void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                                  TypeActionNetXi AAction) = 0;
  // Fills the stored record from ARecord.
  virtual void ConvertirEnEnregistrement(const void* ARecord, void* AEnregistrement, Ptr<IResultat>& AErreur,
                                         uint32_t ANumero, bool AFlag) = 0;
  virtual int32_t NombreEnregistrements() = 0;
  virtual void EtatActive(int AEtat) {}
  virtual void EtatDesactive(int AEtat) {}
  virtual void InitialiserApresCreation() {}
  // After a record was created while a base is read or commands are replayed.
  virtual void ApresCreationArticleLu(const void* AEnregistrement, uint32_t ANumero, Ptr<IResultat>& AErreur,
                                      void* ARecord) {}

 protected:
  void Destroy() override;

 private:
  bool FChiffre = false;
  Ptr<ISerialisateurParametre> FSerialisateur;
  TConteneurParametre* FTampon = nullptr;
};

// ---------------------------------------------------------------------------
// The work session.

struct ISessionDeTravail : virtual IInterface {
  KS_INTERFACE(ISessionDeTravail, "{E7F6D08D-AEF8-439E-886F-1BECA74D7995}")
  // Clears the mark, then sets it; each fires TSessionDeTravailChangeEvent on a change.
  virtual void Fermer() = 0;
  virtual void Marquer() = 0;
  virtual bool EstMarquee() = 0;

 protected:
  ~ISessionDeTravail() = default;
};

using TSessionDeTravailChangeEvent = TMethode<void(ISessionDeTravail*)>;

class TNetSessionDeTravail : public TObjetInterfacable, public virtual ISessionDeTravail {
  KS_CLASSE_DECLAREE(TNetSessionDeTravail, TObjetInterfacable)
  KS_INTERFACES(ISessionDeTravail)
 public:
  // The events go through AInvocateurs (the base's); AProprietaire is kept for the session's life.
  TNetSessionDeTravail(TGestionnaireInvocateursMultiples* AInvocateurs, IInterface* AProprietaire)
      : TObjetInterfacable(true), FInvocateurs(AInvocateurs), FProprietaire(AProprietaire) {}

  void Fermer() override;
  // Nothing when marked already or when the session is not active.
  void Marquer() override;
  bool EstMarquee() override { return FMarquee; }
  // Whether marking is wanted: no here (the product's session says).
  virtual bool EstActive() { return false; }

 private:
  void Notifier();

  TGestionnaireInvocateursMultiples* FInvocateurs;
  bool FMarquee = false;
  Ptr<IInterface> FProprietaire;
};

// ---------------------------------------------------------------------------
// Converters of an older base.

struct IConvertisseurPostLecture : virtual IInterface {
  KS_INTERFACE(IConvertisseurPostLecture, "{145BE9C1-B4F4-47F1-AFBC-F2F7932266F9}")
  // Runs once after the whole base is read.
  virtual void TraiterPostLecture(Ptr<IResultat>& AErreur) = 0;

 protected:
  ~IConvertisseurPostLecture() = default;
};

struct IConvertisseurPostTable : virtual IInterface {
  KS_INTERFACE(IConvertisseurPostTable, "{07278BEF-414E-494B-8DBB-3DD4B5EA5DD2}")
  // Runs after a table of a class it was registered for is read.
  virtual void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) = 0;

 protected:
  ~IConvertisseurPostTable() = default;
};

struct ITranslateurCardinal : virtual IInterface {
  KS_INTERFACE(ITranslateurCardinal, "{795B0E99-D679-4617-9386-1149AF6E3989}")
  // A second pair for the same old value raises EListError.
  virtual void AjouterTranslation(uint32_t AAncien, uint32_t ANouveau) = 0;
  // The new value; 0 when the old value has no pair.
  virtual uint32_t Translater(uint32_t AAncien) = 0;

 protected:
  ~ITranslateurCardinal() = default;
};

class TTranslateurCardinal : public TObjetInterfacable, public virtual ITranslateurCardinal {
  KS_CLASSE_DECLAREE(TTranslateurCardinal, TObjetInterfacable)
  KS_INTERFACES(ITranslateurCardinal)
 public:
  TTranslateurCardinal() : TObjetInterfacable(false) {}
  void AjouterTranslation(uint32_t AAncien, uint32_t ANouveau) override;
  uint32_t Translater(uint32_t AAncien) override { return FTranslations.value(AAncien, 0); }

 private:
  QHash<uint32_t, uint32_t> FTranslations;
};

class TDictionnaireConvertisseurs : public TObject {
  KS_CLASSE_DECLAREE(TDictionnaireConvertisseurs, TObject)
 public:
  TDictionnaireConvertisseurs() = default;
  TDictionnaireConvertisseurs(const TDictionnaireConvertisseurs&) = delete;
  TDictionnaireConvertisseurs& operator=(const TDictionnaireConvertisseurs&) = delete;
  ~TDictionnaireConvertisseurs() override;

  // Registers AObjet under ANom unless the name is taken (the first stays;
  // the dictionary frees AObjet either way). An object answering
  // IConvertisseurPostLecture is added to the post-read list.
  void AjouterConvertisseur(const QString& ANom, Detenu<TObjetInterfacable> AObjet);
  // The same; an object answering IConvertisseurPostTable is appended to the
  // converters of every class of AClassesTables.
  void AjouterConvertisseurPostTable(const QString& ANom, Detenu<TObjetInterfacable> AObjet,
                                     const std::vector<const TClass*>& AClassesTables);
  void AjouterTranslateurCardinal(const QString& ANom);
  // Nothing when ANom holds no translator.
  void AjouterTranslation(const QString& ANom, uint32_t AAncien, uint32_t ANouveau);
  // 0 without translator, for 0, and without a pair.
  uint32_t Translater(const QString& ANom, uint32_t AAncien);

  TObjetInterfacable* Get(const QString& ANom) const;
  bool ContainsKey(const QString& ANom) const { return FDictionnaire.count(ANom) != 0; }
  void Supprimer(const QString& ANom);

  // Every post-read converter in registration order; errors under
  // "---------------------------------------\r\nCONVERTISSEURS TraiterPostLecture";
  // a converter's exception becomes an error with its message.
  void TraiterPostLecture(Ptr<IResultat>& AErreur);
  // The converters of AClasseTable in registration order; errors under
  // "Erreurs"; a converter's exception is dropped unless the option `debug` is on.
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur);

 private:
  std::map<QString, Detenu<TObjetInterfacable>> FDictionnaire;
  TypeListeString FListeConvertisseursPostLecture;
  std::map<const TClass*, std::vector<Ptr<IConvertisseurPostTable>>> FConvertisseursPostTable;
};

}  // namespace ks
