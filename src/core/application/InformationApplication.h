// Which program is running, in which version, and for what.
//
// TypeVersion is the version record: numbers from the most significant,
// compared number by number, a version that is a prefix of another being
// lower (5.1 < 5.1.0 < 5.2). It is also the version stamp of base files and
// of the exchanges with clients, so its binary and XML forms are fixed here.
//
// IInformationApplication is the identity of the running program (product,
// kind of application, version and the texts built from them);
// IContexteExecution is what this process serves (a server, a planning, an
// installation). The application object publishes both in the extension
// dictionary when it is created; the special folders, window titles, error
// reports and base files read them there.
//
// The unit also holds the three-way comparison primitives that callers chain
// field by field, stopping at the first difference.
//
// Threads: the values and free functions may be used from any thread; a
// counted object belongs to one thread at a time.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct IFormatterTypesSimples;


// ---------------------------------------------------------------------------
// Products and kinds of application.

// The maker's products; the stored byte is the value.
enum class TypeProduitQuarnSolvane : uint8_t {
  PQS_NONASSIGNE = 0,
  PQS_BRIVOLA = 1,
  PQS_ZOL = 2,
  PQS_VELMARA = 3,
  PQS_KS = 4,
  PQS_BASEUTILISATEUR = 5,
  PQS_CSTEST = 6,
  PQS_OUTIL = 8
};
// Its description: an enumeration 0..8 of one byte (7 has no name), so that
// rows and sets may hold products.
const TTypeInfo* DescriptionType(TypeProduitQuarnSolvane*);

// The product's name ("KALOSTRENNIUM" for PQS_KS); empty for PQS_NONASSIGNE
// and for values not listed.
QString NomProduitQuarnSolvane(TypeProduitQuarnSolvane AProduit);
// The name of the three timetable products (PQS_ZOL, PQS_VELMARA, PQS_KS);
// empty for every other product.
QString NomProduitEmploiDuTemps(TypeProduitQuarnSolvane AProduit);

// Kinds of application; the stored byte is the value.
enum class TypeGenreApplicationQuarn : uint8_t {
  GAQ_Monoposte = 0,
  GAQ_Client = 1,
  GAQ_ServeurDonnees = 2,
  GAQ_Relais = 3,
  GAQ_ServeurHttp = 4,
  GAQ_Controleur = 5,
  GAQ_ServiceWeb = 6,
  GAQ_AdminServeurDonnees = 7,
  GAQ_AdminRelais = 8,
  GAQ_AdminServeurHttp = 9,
  GAQ_AdminServiceWeb = 11,
  GAQ_Ardelle = 12,
  GAQ_Indefini = 13
};

// The component name of a kind ("SERVEUR" for GAQ_ServeurDonnees), which
// names the application's folder and the component of error reports; empty
// for values not listed.
QString NomComposantGenreApplication(TypeGenreApplicationQuarn AGenre);
// ANom with the word of AGenre: "Serveur", "Client", "Contrôleur", "Service
// web" and "Application" go before the name, "Monoposte" and "Relais" after
// it, ".net" is glued to it; the other kinds show the name alone.
QString TitreGenreApplication(TypeGenreApplicationQuarn AGenre, const QString& ANom);
// The language code of a distribution number: "fr", "it", "be", "ch", "nl",
// "al", "en", "ar" for 0 to 7; "fr" for any other number.
QString CodeLangueDistribution(int32_t ANumero);

// ---------------------------------------------------------------------------
// Versions.

struct TypeVersion {
  // From the most significant, each 0 to 255; empty is a valid, empty version.
  std::vector<uint8_t> Numeros;

  TypeVersion() = default;
  // A version made of the given numbers, in order.
  TypeVersion(std::initializer_list<uint8_t> ANumeros) : Numeros(ANumeros) {}
  explicit TypeVersion(std::vector<uint8_t> ANumeros) : Numeros(std::move(ANumeros)) {}
  // The first ANombreNumeros numbers of AVersion, the missing ones 0
  // ((7) with 3 numbers is 7.0.0); empty when ANombreNumeros <= 0.
  TypeVersion(const TypeVersion& AVersion, int32_t ANombreNumeros);
  TypeVersion(const TypeVersion&) = default;
  TypeVersion(TypeVersion&&) noexcept = default;
  TypeVersion& operator=(const TypeVersion&) = default;
  TypeVersion& operator=(TypeVersion&&) noexcept = default;

  // The numbers from position ACommencerA (0 is the first; a negative
  // position counts as 0) to the last, in decimal, joined by ASeparateur;
  // empty when ACommencerA is not below the count.
  QString EnChaine(const QString& ASeparateur, int32_t ACommencerA) const;

  // -1, 0 or 1: the first position where the numbers differ decides
  // (unsigned); when one runs out first, it is the lower.
  static int32_t ComparerNumeros(std::span<const uint8_t> AGauche, std::span<const uint8_t> ADroite);
  static int32_t Comparer(const TypeVersion& AGauche, const TypeVersion& ADroite) {
    return ComparerNumeros(AGauche.Numeros, ADroite.Numeros);
  }
  // The first number; 0 for an empty version.
  uint8_t VersionMajeure() const { return Numeros.empty() ? 0 : Numeros.front(); }

  // The count as an Integer, then each number as a Cardinal (with the binary
  // formatter: 4 bytes little-endian, then 4 per number). Answers the bytes
  // moved, or -1 when the formatter refused without raising.
  int32_t Serialiser(IFormatterTypesSimples* AFormateur) const;
  // Reads the count, then that many Cardinals, each cut to its low byte. The
  // version changes only when the whole read succeeds. Answers as Serialiser.
  int32_t Deserialiser(IFormatterTypesSimples* AFormateur);

  // XML form: an element "TypeVersion" holding one element "Numero" per
  // number, whose text is the number in decimal. A node is given and answered
  // as the XML text of one element.
  //
  // ANoeud with its first child element "TypeVersion" removed and a new one
  // appended as its last child. Raises Exception on a malformed node.
  QString SerialiserDansXml(const QString& ANoeud) const;
  // The numbers of the first child element "TypeVersion" of ANoeud: the
  // texts of its "Numero" children in document order, each cut to its low
  // byte; empty without such a child. A text that is not an integer raises
  // EConvertError (the version is then unchanged); a malformed node, Exception.
  void DeserialiserDepuisXml(const QString& ANoeud);

  // The order of Comparer (no <=: nothing compares versions that way).
  friend bool operator==(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) == 0; }
  friend bool operator<(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) < 0; }
  friend bool operator>(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) > 0; }
  friend bool operator>=(const TypeVersion& A, const TypeVersion& B) { return Comparer(A, B) >= 0; }
};
KS_TYPE_RECORD_DECLAREE(TypeVersion)

// ---------------------------------------------------------------------------
// The identity of the running program.

// Presentation flags of IInformationApplication::LibelleVersionProduit.
inline constexpr uint8_t cLibelleSansNom = 1;       // no product name at all
inline constexpr uint8_t cLibelleAvecTitre = 2;     // the name with the kind's word
inline constexpr uint8_t cLibelleAvecChaineVS = 4;  // then the version-string provider's text

struct IInformationApplication : virtual IInterface {
  KS_INTERFACE(IInformationApplication, "{F973FAB0-6FB0-47BB-B88B-DA395C1C53E0}")
  // The kind of application.
  virtual TypeGenreApplicationQuarn GenreProcess() = 0;
  // The program's version.
  virtual TypeVersion Version() = 0;
  // The product name, in upper case ("KALOSTRENNIUM").
  virtual QString NomProduit() = 0;
  // The product name with the kind's word ("Serveur KALOSTRENNIUM"): the
  // caption of the program's message windows.
  virtual QString Titre() = 0;
  // The product name, a blank and the version name.
  virtual QString NomComplet() = 0;
  // The program's version as text, keeping ANombreNumeros numbers.
  virtual QString LibelleVersion(int32_t ANombreNumeros) = 0;
  // The text of AVersion with ANombreNumeros numbers, presented as the
  // cLibelle... flags of AOptions say (window titles).
  virtual QString LibelleVersionProduit(const TypeVersion& AVersion, int32_t ANombreNumeros, uint8_t AOptions) = 0;
  // The same full text (kind, product, version) for another kind and product.
  virtual QString LibelleVersionAutre(const TypeVersion& AVersion, int32_t ANombreNumeros, uint8_t AOptions,
                                      TypeGenreApplicationQuarn AGenre, TypeProduitQuarnSolvane AProduit) = 0;
  // A + B, at least 1.
  virtual int32_t SommeAuMoinsUn(int32_t A, int32_t B) = 0;
  // The product name given at creation.
  virtual QString NomCreation() = 0;
  // The component name of the kind of application (NomComposantGenreApplication).
  virtual QString CodeProcess() = 0;
  // The version name: the product's name for its major version.
  virtual QString LibelleAnnee() = 0;
  // The version name of the major number ANumeroMajeur.
  virtual QString LibelleAnneeDe(int32_t ANumeroMajeur) = 0;
  // The distribution country of this build ("fr"): a folder level and a
  // field of error reports.
  virtual QString CodeLangue() = 0;
  // The product.
  virtual TypeProduitQuarnSolvane GenreProduit() = 0;

 protected:
  ~IInformationApplication() = default;
};

// An application's information: its kind, version, product and the texts
// made from them. Self-freeing.
//
// Two names: the product name (NomProduit, upper case: the folders and the
// registry keys of the product are named after it) and the name given at
// creation (NomCreation), which the texts a person reads are made of: the
// title (TitreGenreApplication of the kind), the full name (the name, a
// blank and the version name) and the version labels. The version name of a
// major number n is n + 2002 above 3, else n.
class TInformationApplication : public TObjetInterfacable, public virtual IInformationApplication {
  KS_CLASSE_DECLAREE(TInformationApplication, TObjetInterfacable)
  KS_INTERFACES(IInformationApplication)
 public:
  // AFournisseurChaineVS stands for the registered version-string provider
  // (none when empty).
  TInformationApplication(TypeGenreApplicationQuarn AGenre, TypeVersion AVersion, QString ANomProduit,
                          QString ANomCreation, TypeProduitQuarnSolvane AProduit, QString ACodeLangue,
                          std::function<QString()> AFournisseurChaineVS = {});

  TypeGenreApplicationQuarn GenreProcess() override { return FGenre; }
  TypeVersion Version() override { return FVersion; }
  QString NomProduit() override { return FNomProduit; }
  QString Titre() override { return TitreGenreApplication(FGenre, FNomCreation); }
  QString NomComplet() override { return FNomCreation + u' ' + LibelleAnnee(); }
  QString LibelleVersion(int32_t ANombreNumeros) override;
  // From the flags: nothing (cLibelleSansNom), the title (cLibelleAvecTitre)
  // or the name given at creation; with cLibelleAvecChaineVS a blank and the
  // provider's text when it has one. Then, when ANombreNumeros >= 1, a blank
  // and the version: from major 4 on, the version name, followed when more
  // than one number is asked by " - " and the 2nd to ANombreNumeros-th
  // numbers joined by "."; below, the first max(2, ANombreNumeros) numbers
  // joined by "." (missing ones 0).
  QString LibelleVersionProduit(const TypeVersion& AVersion, int32_t ANombreNumeros, uint8_t AOptions) override;
  // For this product, as LibelleVersionProduit with the title of AGenre; for
  // another one, its name with the word of AGenre, a blank and the first
  // ANombreNumeros numbers joined by ".".
  QString LibelleVersionAutre(const TypeVersion& AVersion, int32_t ANombreNumeros, uint8_t AOptions,
                              TypeGenreApplicationQuarn AGenre, TypeProduitQuarnSolvane AProduit) override;
  int32_t SommeAuMoinsUn(int32_t A, int32_t B) override;
  QString NomCreation() override { return FNomCreation; }
  QString CodeProcess() override { return NomComposantGenreApplication(FGenre); }
  QString LibelleAnnee() override { return LibelleAnneeDe(FVersion.VersionMajeure()); }
  QString LibelleAnneeDe(int32_t ANumeroMajeur) override;
  QString CodeLangue() override { return FCodeLangue; }
  TypeProduitQuarnSolvane GenreProduit() override { return FProduit; }

 private:
  QString Libelle(const QString& ATitre, const TypeVersion& AVersion, int32_t ANombreNumeros, uint8_t AOptions);

  TypeGenreApplicationQuarn FGenre;
  TypeVersion FVersion;
  QString FNomProduit;
  QString FNomCreation;
  TypeProduitQuarnSolvane FProduit;
  QString FCodeLangue;
  std::function<QString()> FFournisseurChaineVS;
};

// The application information of the product (KALOSTRENNIUM, PQS_KS) under
// its upper-case name alone (titles "Serveur KALOSTRENNIUM"), in any version:
// tests and the first layers use it; the programs make theirs with the
// product's own class (programme/InformationApplicationKS.h). Self-freeing.
class TInformationApplicationProvisoire : public TInformationApplication {
  KS_CLASSE_DECLAREE(TInformationApplicationProvisoire, TInformationApplication)
 public:
  TInformationApplicationProvisoire(TypeGenreApplicationQuarn AGenre, TypeVersion AVersion,
                                    QString ACodeLangue = QStringLiteral("fr"),
                                    std::function<QString()> AFournisseurChaineVS = {});
};

// ---------------------------------------------------------------------------
// What this process serves.

// The kinds of execution context; the special folders file each under its own folder.
enum class TypeGenreContexteExecution : uint8_t {
  GCE_Serveur,       // a server
  GCE_Planning,      // a planning
  GCE_Installation,  // an installation
  GCE_Aucun          // none of them: the application's own folder is used
};

struct IContexteExecution : virtual IInterface {
  KS_INTERFACE(IContexteExecution, "{5FA4FFDC-D13D-4AC7-92A0-D0C6EF5C612A}")
  virtual QString GetNom() = 0;
  virtual QString GetTexteSecondaire() = 0;
  virtual void SetTexteSecondaire(const QString& ATexte) = 0;
  virtual TypeGenreContexteExecution GetGenre() = 0;

 protected:
  ~IContexteExecution() = default;
};

// A kind and a name fixed at creation, and a second text (empty at first).
// Self-freeing.
class TContexteExecution : public TObjetInterfacable, public virtual IContexteExecution {
  KS_CLASSE_DECLAREE(TContexteExecution, TObjetInterfacable)
  KS_INTERFACES(IContexteExecution)
 public:
  TContexteExecution(TypeGenreContexteExecution AGenre, QString ANom);

  QString GetNom() override { return FNom; }
  QString GetTexteSecondaire() override { return FTexteSecondaire; }
  void SetTexteSecondaire(const QString& ATexte) override { FTexteSecondaire = ATexte; }
  TypeGenreContexteExecution GetGenre() override { return FGenre; }

  // The context of the data server and of the other server modes: a planning
  // named ANom; when ANom is empty, the value of the switch "Plannings"; when
  // that switch is absent too, NomDepuisCheminProgramme of the program's path.
  static Ptr<IContexteExecution> CreerContexteServeur(const QString& ANom);
  // The braced text of the GUID whose 16 bytes (in stored GUID order) are the
  // MD5 digest of AChemin with the letters a to z, and only them, upper-cased.
  static QString NomDepuisCheminProgramme(const QString& AChemin);

 private:
  TypeGenreContexteExecution FGenre;
  QString FNom;
  QString FTexteSecondaire;
};

// ---------------------------------------------------------------------------
// Three-way comparisons. Each writes -1, 0 or 1 to AResultat (-1 when A is
// the lower) and answers whether they differ, so that a caller comparing
// several fields stops at the first that answers true.

bool ComparerEntiers(int32_t A, int32_t B, int32_t& AResultat);
bool ComparerBytes(uint8_t A, uint8_t B, int32_t& AResultat);
bool ComparerCardinaux(uint32_t A, uint32_t B, int32_t& AResultat);
// ALongueur bytes at A and B, unsigned; the first difference decides.
bool ComparerTampons(const void* A, const void* B, std::size_t ALongueur, int32_t& AResultat);
// Texts under the user's collation, ignoring case. Hyphens and apostrophes
// weigh only when the texts are otherwise equal, so "coop" and "co-op" sort
// together.
bool ComparerChainesSansCasse(const QString& A, const QString& B, int32_t& AResultat);
// Texts under the user's collation, ignoring case, hyphens and apostrophes
// weighing as ordinary characters.
bool ComparerChainesTriSansCasse(const QString& A, const QString& B, int32_t& AResultat);
// As ComparerChainesSansCasse, letter case counting.
bool ComparerChainesAvecCasse(const QString& A, const QString& B, int32_t& AResultat);
// Two Doubles as numbers.
bool ComparerReels(double A, double B, int32_t& AResultat);
// Two 8-byte reals: equal when their bits are, else compared as numbers.
bool ComparerReelsParBits(double A, double B, int32_t& AResultat);

}  // namespace ks
