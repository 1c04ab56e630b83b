// A base file and its base as the base-file formatters see them, for tests,
// benchmarks and fuzz targets:
//  - TNetBaseFichierEssai: a base of registered data items (not owned), with
//    an identifier, a flag word, a program version and a state set; what the
//    format gives it is kept, and each call written down in Journal;
//  - TFichierNetBaseEssai: a named file open in a binary formatter; its
//    PARAM section holds one string (Parametres written, ParametresLus read);
//  - CoteFichierBase: a base of BaseEssai.h whose rooms ("SALLES") and
//    lecture halls ("AMPHIS") are registered, in that order, with a base
//    file open in memory, and the commands' serialisation context;
//  - FichierBaseOr: a base file of that side, written by hand from the
//    format's layout (see the format's header), never by the code under test.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QStringList>
#include <vector>

#include "core/serialisation/BinaryFormatter.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "database/donnees/NetDonnee.h"
#include "database/testing/FichierNetBaseFactice.h"
#include "database/testing/CommandesEssai.h"

namespace ks::essai {

class TNetBaseFichierEssai : public TObjetInterfacable, public virtual INetBaseFichier, public virtual IInfosNetBase {
  KS_CLASSE(TNetBaseFichierEssai, TObjetInterfacable)
  KS_INTERFACES(INetBaseFichier, IInfosNetBase)
 public:
  TNetBaseFichierEssai() : TObjetInterfacable(true) {}

  std::vector<TCustomNetDonnee*> Donnees;  // in registration order, not owned
  QString Identifiant = QStringLiteral("{0B5E2A61-3C4D-4E7F-8A90-1B2C3D4E5F60}");
  uint32_t Flags = 0;
  TypeVersion Version{6, 0, 0, 1};
  TypeVersion VersionFichier;
  uint32_t EtatsNetBase = 0;
  uint8_t ProduitFichier = 0;
  QStringList Journal;

  TypeVersion VersionProgramme() override { return Version; }
  QString GetIdentifiantBase() override { return Identifiant; }
  uint32_t GetFlagsBase() override { return Flags; }
  int32_t NombreNetDonnees() const override { return int32_t(Donnees.size()); }
  TCustomNetDonnee* GetNetDonneeParNom(const QString& ANom) override {
    for (TCustomNetDonnee* d : Donnees)
      if (d->NomDonnee() == ANom) return d;
    return nullptr;
  }
  uint32_t EtatsBase() override { return EtatsNetBase; }
  void SetIdentifiantBase(const QString& AIdentifiant) override {
    Identifiant = AIdentifiant;
    Journal << QStringLiteral("Identifiant");
  }
  void SetFlagsBase(uint32_t AFlags) override {
    Flags = AFlags;
    Journal << QStringLiteral("Flags");
  }
  void SetProduitFichier(uint8_t AProduit) override {
    ProduitFichier = AProduit;
    Journal << QStringLiteral("Produit");
  }
  void SetVersions(const TypeVersion& AVersion, bool ACreerConvertisseurs) override {
    VersionFichier = AVersion;
    Journal << QStringLiteral("SetVersions %1").arg(AVersion.EnChaine(QStringLiteral("."), 0));
  }
  void ViderBase() override { Journal << QStringLiteral("ViderBase"); }
  // What a base file object reads besides (no file object serves this base).
  TNetBase* NetBasePersistee() override { return nullptr; }
  TypeVersion VersionDonneesBase() override { return Version; }
  IListeNetFormatterClass* ListeNetFormatterClass() const override { return nullptr; }
  IContexteSerialisation* ContexteSerialisation() const override { return nullptr; }
  TypeModeOuvertureFichier ModeOuverture() const override { return TypeModeOuvertureFichier::GOF_Aucun; }
  TBaseXi* BaseXi() const override { return nullptr; }
  bool EtatActif(int AEtat) const override { return EtatPresent(EtatsNetBase, AEtat); }
  void ActiverEtat(int AEtat) override { EtatsNetBase |= 1u << AEtat; }
  void SetProduitFormat(uint8_t AProduit) override {}
  void SetTranslateurNoms(INetTranslateurNomNetDonnee* ATranslateur) override {}
  int32_t NombreNetTables() const override { return 0; }

  // IInfosNetBase, for the items.
  uint8_t GetProduitFichierLu() override { return ProduitFichier; }
  TypeVersion GetVersionFichier() override { return VersionFichier; }
  TypeVersion GetVersionDonnees() override { return Version; }
  TypeVersion GetVersionProgramme() override { return Version; }
  uint32_t Etats() override { return EtatsNetBase; }
  int32_t GetValeurTousDroits() override { return 0; }
  bool LectureFluxRecu() override { return EtatPresent(EtatsNetBase, EtatNetBaseFluxRecu); }
  bool GetFlagBase0() override { return (Flags & 1u) != 0; }
  bool EstBaseExemple() override { return (Flags & 2u) != 0; }
  void SetFlagBase0(bool AValeur) override { Flags = AValeur ? (Flags | 1u) : (Flags & ~1u); }
  void SetBaseExemple(bool AValeur) override { Flags = AValeur ? (Flags | 2u) : (Flags & ~2u); }
};

class TFichierNetBaseEssai : public TFichierNetBaseFactice {
  KS_CLASSE(TFichierNetBaseEssai, TFichierNetBaseFactice)
 public:
  // Open in AOuvert (not owned; nil for a closed file), serving ABase (may be nil).
  TFichierNetBaseEssai(QString ANom, IBinaryFormatter* AOuvert, INetBaseFichier* ABase = nullptr)
      : FOuvert(AOuvert), FBase(ABase) {
    FNom = std::move(ANom);
  }

  QString Parametres = QStringLiteral("P=1");
  QString ParametresLus;
  bool EchecParametres = false;  // the parameters' writer raises once it wrote them

  IBinaryFormatter* GetFichierOuvert() override { return FOuvert; }
  void SetNomFichier(const QString& ANom, bool) override { FNom = ANom; }
  bool EstOuvert() override { return FOuvert != nullptr; }
  bool Existe() override { return true; }
  INetBaseFichier* GetNetBaseFichier() override { return FBase.get(); }
  void EcrireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>&) override {
    AFormateur->EcrireString(Parametres);
    if (EchecParametres) throw Exception(QStringLiteral("paramètres refusés"));
  }
  void LireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>&) override {
    AFormateur->LireString(ParametresLus);
  }

 private:
  IBinaryFormatter* FOuvert;
  Ptr<INetBaseFichier> FBase;
};

// The side of a base held in a file (in memory): two stored tables, a base
// file, the context that names the tables for the commands.
struct CoteFichierBase {
  // The items' names (SALLES and AMPHIS unless told).
  QString nomSalles = QStringLiteral("SALLES");
  QString nomAmphis = QStringLiteral("AMPHIS");
  std::unique_ptr<TBaseEssai> base = NouvelleBaseXi<TBaseEssai>();
  Ptr<TNetBaseFichierEssai> netbase = Nouveau<TNetBaseFichierEssai>();
  TGestionnaireInvocateursMultiples invocateurs;
  Ptr<TSessionNetXi> session = Nouveau<TSessionNetXi>(&invocateurs, nullptr);
  Detenu<TNetXiSallesRejeu> salles = NouveauDetenu<TNetXiSallesRejeu>(
      static_cast<IInfosNetBase*>(netbase.get()), TypeVersion{}, session.get(), nomSalles, base->Salles,
      base.get());
  Detenu<TNetXiSallesRejeu> amphis = NouveauDetenu<TNetXiSallesRejeu>(
      static_cast<IInfosNetBase*>(netbase.get()), TypeVersion{}, session.get(), nomAmphis, base->Amphis,
      base.get());
  Ptr<TContexteSerialisation> contexte = Nouveau<TContexteSerialisation>();
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> ouvert = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  Ptr<TFichierNetBaseEssai> fichier =
      Nouveau<TFichierNetBaseEssai>(QStringLiteral("/donnees/Essai.kal"), ouvert.get(), netbase.get());

  CoteFichierBase() : CoteFichierBase(QStringLiteral("SALLES"), QStringLiteral("AMPHIS")) {}
  CoteFichierBase(QString ANomSalles, QString ANomAmphis)
      : nomSalles(std::move(ANomSalles)), nomAmphis(std::move(ANomAmphis)) {
    netbase->Donnees = {salles.get(), amphis.get()};
    contexte->SetObjet(nomSalles, salles.get());
    contexte->SetObjet(nomAmphis, amphis.get());
    ouvert->SetContexteSerialisation(contexte.get());
  }
  ~CoteFichierBase() {
    contexte->SetObjet(nomSalles, nullptr);
    contexte->SetObjet(nomAmphis, nullptr);
    netbase->Donnees.clear();
  }
  CoteFichierBase(const CoteFichierBase&) = delete;
  CoteFichierBase& operator=(const CoteFichierBase&) = delete;

  // A formatter of AClasse over the file (the class's encoding given to it).
  Detenu<TNetDatabaseFormatter> Formateur(const TNetFormatterClass& AClasse) {
    Detenu<TNetFormatter> f = AClasse.CreerSurFichier(fichier.get());
    f->SetContexteSerialisation(contexte.get());
    return Detenu<TNetDatabaseFormatter>(static_cast<TNetDatabaseFormatter*>(f.release()));
  }
  // The whole file: head, parameters, every item.
  void Ecrire(const TNetFormatterClass& AClasse) {
    flux->Clear();
    Detenu<TNetDatabaseFormatter> f = Formateur(AClasse);
    Ptr<IResultat> erreur;
    f->EcrireEnteteFichier(erreur);
    for (TCustomNetDonnee* d : netbase->Donnees) f->EcrireNetDonnee(d, erreur);
  }
  QByteArray Octets() const {
    return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  }
  void Charger(const QByteArray& AOctets) {
    flux->Clear();
    flux->Write(AOctets.constData(), int32_t(AOctets.size()));
    flux->SetPosition(0);
  }
  uint32_t Ajouter(TTableSalles* ATable, const QString& ANom, int32_t ACapacite) {
    TypeSalle s{0, ANom, ACapacite};
    return (ATable == base->Salles ? salles : amphis)->Creer(&s);
  }
  static QStringList Noms(TTableSalles* ATable) {
    QStringList noms;
    for (uint32_t n : ATable->Numeros())
      noms << QStringLiteral("%1:%2:%3").arg(ATable->Lire(n).Ident).arg(ATable->Lire(n).Nom).arg(ATable->Lire(n).Capacite);
    return noms;
  }
};

// The base file of a CoteFichierBase holding rooms 1 "A" 10 and 2 "Bé" 20
// and lecture hall 1 "C" 300, written by a server (kind 2) of product 4,
// program version 6.0.0.1, flag word 2, in format 1.4, signature 0x0155.
// Written by hand from the layout; a test puts another signature in front.
inline QByteArray FichierBaseOr() {
  return QByteArray::fromHex(
      "55 01 01 04"                                      // signature 341, version 1.4
      "04 00 00 00 02 00 00 00 00 00 00 00"              // product 4, kind 2, country 0
      "04 00 00 00 06 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"  // version 6.0.0.1
      "02 00 00 00 02 00 00 00"                          // 2 DATA blocks, flags 2
      "26 7B 30 42 35 45 32 41 36 31 2D 33 43 34 44 2D 34 45 37 46 2D"  // 38, "{0B5E2A61-3C4D-4E7F-
      "38 41 39 30 2D 31 42 32 43 33 44 34 45 35 46 36 30 7D 00"         // 8A90-1B2C3D4E5F60}", pad
      "05 00 00 00 50 41 52 41 4D 07 00 00 00"           // "PARAM", size 7
      "03 00 00 00 50 3D 31"                             // "P=1"
      "04 00 00 00 44 41 54 41"                          // "DATA"
      "06 00 00 00 53 41 4C 4C 45 53"                    // "SALLES"
      "11 00 00 00 54 4E 65 74 58 69 53 61 6C 6C 65 73 52 65 6A 65 75"  // "TNetXiSallesRejeu"
      "2C 00 00 00"                                      // size 44
      "02 00 00 00 02 00 00 00"                          // table head: counter 2, 2 records
      "41 72 54 69 01 00 00 00 01 00 00 00 41 0A 00 00 00"            // "ArTi", 1, "A", 10
      "41 72 54 69 02 00 00 00 03 00 00 00 42 C3 A9 14 00 00 00"      // "ArTi", 2, "Bé", 20
      "04 00 00 00 44 41 54 41"                          // "DATA"
      "06 00 00 00 41 4D 50 48 49 53"                    // "AMPHIS"
      "11 00 00 00 54 4E 65 74 58 69 53 61 6C 6C 65 73 52 65 6A 65 75"
      "19 00 00 00"                                      // size 25
      "01 00 00 00 01 00 00 00"                          // counter 1, 1 record
      "41 72 54 69 01 00 00 00 01 00 00 00 43 2C 01 00 00");          // "ArTi", 1, "C", 300
}

// Reads the whole file of ACote: the head and parameters, every DATA block,
// every command (replayed). The soft errors answered, in order.
inline QStringList LireTout(CoteFichierBase& ACote, const TNetFormatterClass& AClasse) {
  Detenu<TNetDatabaseFormatter> f = ACote.Formateur(AClasse);
  QStringList erreurs;
  Ptr<IResultat> erreur;
  f->LireParametres(erreur);
  TCustomNetDonnee* donnee = nullptr;
  while (f->NetDonneeSuit()) {
    erreur = nullptr;
    f->LireNetDonnee(donnee, erreur);
    if (erreur) erreurs << erreur->GetMessage();
  }
  while (f->CommandeSuit()) {
    Ptr<TCommandeModification> commande;
    erreur = nullptr;
    f->LireCommande(commande, erreur);
    if (erreur) erreurs << erreur->GetMessage();
    if (commande) commande->Traiter(erreur);
  }
  return erreurs;
}

}  // namespace ks::essai
