// Fuzz target of the stored print options: a settings text is read by every
// options class of printing (report, printable, font, each target, the common
// print and mail options, a report with two printables, a course
// rendering, the planning's iCalendar options) or refused with an
// Exception; what one reads writes a tree that reads back and writes the very
// same tree, the PDF password never in clear. The same bytes as a settings
// file of the automatic iCalendar exports always give options (never an
// exception) that write back the same tree.
#include <QDir>
#include <memory>

#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/options/Proprietes.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "impression/ical/CibleEtOptionsICAL.h"
#include "impression/ical/ImpressionOptionsCommun.h"
#include "impression/moteur/ImpressionOptions.h"
#include "impression/moteur/Rapport.h"
#include "impression/rendu/SupImpressionUtilCommun.h"
#include "impression/testing/ImprimablesEssai.h"

namespace ks::options_impression_fuzz {

// The cipher of stored secrets and the special folders, made once and kept
// to the end (nothing of them runs after the libraries are finalised): the
// data root is one folder of the temporary folder, the same every run.
struct TEnvironnementFuzzOI {
  test::TChiffreurValeursEssai Chiffreur;
  Ptr<IInformationApplication> Information;
  Ptr<TDossierSpecial> Dossiers;

  TEnvironnementFuzzOI() {
    TRacineDonnees::Definir(QDir::tempPath() + QStringLiteral("/ks_fuzz_options_impression"));
    Information = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                            TypeVersion{13, 0, 2});
    Dossiers = Nouveau<TDossierSpecial>(Information.get(), nullptr);
  }
  static TEnvironnementFuzzOI& Instance() {
    static TEnvironnementFuzzOI* environnement = new TEnvironnementFuzzOI;
    return *environnement;
  }
};

QByteArray XmlFuzzOI(const TProprietes& AProps) {
  TDocumentXml document;
  TSauvegardeurXML::EcrireXML(AProps, document.CreerElementDocument(QStringLiteral("Options")));
  return document.EnOctets();
}

// The options classes through one pair of names.
template <class O>
void LireFuzzOI(O& AOptions, const TProprietes& AProps) {
  if constexpr (requires { AOptions.LireOptions(AProps); })
    AOptions.LireOptions(AProps);
  else
    AOptions.LireProps(AProps);
}
template <class O>
void EcrireFuzzOI(const O& AOptions, TProprietes& AProps) {
  if constexpr (requires { AOptions.EcrireOptions(AProps); })
    AOptions.EcrireOptions(AProps);
  else
    AOptions.EcrireProps(AProps);
}

// A report and its two printables, read and written as one.
struct TRapportFuzzOI {
  TRapport Rapport;
  TRapportFuzzOI() {
    new test::TImprimableEssai(&Rapport, QStringLiteral("A"), {});
    new test::TImprimableEssai(&Rapport, QStringLiteral("B"), {});
  }
  void LireOptions(const TProprietes& AProps) { Rapport.LireOptions(AProps); }
  void EcrireOptions(TProprietes& AProps) const {
    KS_FUZZ_VERIFIER(const_cast<TRapport&>(Rapport).EcrireOptions(AProps));
  }
};

template <class O>
std::unique_ptr<O> CreerFuzzOI() {
  if constexpr (std::is_same_v<O, TOptionsImpressionCommun>)
    return std::make_unique<O>(TEnvironnementFuzzOI::Instance().Dossiers.get());
  else
    return std::make_unique<O>();
}

template <class O>
void RelireFuzzOI(const TProprietes& AArbre) {
  std::unique_ptr<O> lues = CreerFuzzOI<O>();
  try {
    LireFuzzOI(*lues, AArbre);
  } catch (const Exception&) {
    return;  // refused: what was read so far stays, nothing else to check
  }
  TProprietes ecrit;
  EcrireFuzzOI(*lues, ecrit);
  std::unique_ptr<O> relues = CreerFuzzOI<O>();
  LireFuzzOI(*relues, ecrit);
  TProprietes reecrit;
  EcrireFuzzOI(*relues, reecrit);
  KS_FUZZ_VERIFIER(XmlFuzzOI(ecrit) == XmlFuzzOI(reecrit));
  if constexpr (std::is_base_of_v<TOptionsCibleAvecProtectionPDF, O>) {
    const QString stocke = ecrit.Get(QStringLiteral("PDFMdP"), QString());
    KS_FUZZ_VERIFIER(lues->PDFMdp().isEmpty() == stocke.isEmpty());
    KS_FUZZ_VERIFIER(stocke.isEmpty() || stocke.startsWith(QStringLiteral("CHIFFRE:")));
    KS_FUZZ_VERIFIER(relues->PDFMdp() == lues->PDFMdp());
  }
}

template <class O>
void GraineFuzzOI(fuzz::TGraines& AGraines, const O& AOptions) {
  TProprietes p;
  EcrireFuzzOI(AOptions, p);
  AGraines.append(XmlFuzzOI(p));
}

}  // namespace ks::options_impression_fuzz

KS_FUZZ_GRAINES(OptionsImpression) {
  using namespace ks;
  using namespace ks::options_impression_fuzz;
  TEnvironnementFuzzOI::Instance();
  GraineFuzzOI(Graines, TOptionsRapport());
  GraineFuzzOI(Graines, TOptionsImprimable());
  GraineFuzzOI(Graines, TOptionsCibleImprimante());
  TOptionsCiblePDF pdf;
  pdf.SetPDFProtegeParMdp(true);
  pdf.SetPDFMdp(QStringLiteral("Sésame"));
  GraineFuzzOI(Graines, pdf);
  GraineFuzzOI(Graines, TOptionsCibleICAL());
  TOptionsImpressionCommun commun(TEnvironnementFuzzOI::Instance().Dossiers.get());
  commun.OptionsEmail().ListeDestinataire().AjouterElement(QStringLiteral("Anne"), QStringLiteral("a@exemple.fr"));
  commun.OptionsEmail().SetObjetMail(TOptionsEmailCommun::TypeOrigineEnvoiMail::OrigineListeSalle,
                                     QStringLiteral("Salle"));
  GraineFuzzOI(Graines, commun);
  GraineFuzzOI(Graines, TRapportFuzzOI());
  TRenduCoursKS rendu;
  rendu.OrdreContenu().Inserer(21, 0, true);
  GraineFuzzOI(Graines, rendu);
  TOptionsCibleICALKS ical;
  ical.SetAvecTDOptions(true);
  GraineFuzzOI(Graines, ical);
  {
    // A settings file of the automatic exports.
    TProprietes fichier;
    auto sien = std::make_unique<TProprietes>();
    ical.EcrireProps(*sien);
    fichier.Ajouter(CleExportAutoIcal(TypeGenreRessourceImp::ProfesseurImp), std::move(sien));
    TDocumentXml document;
    document.SetAutonome(true);
    TSauvegardeurXML::EcrireXML(fichier, document.CreerElementDocument(cRacineExportAutoIcal));
    Graines.append(document.EnOctets());
  }
  // An older tree: the password in clear.
  TProprietes ancien;
  ancien.Ajouter(QStringLiteral("PDFMdP"), QStringLiteral("ancien"));
  Graines.append(XmlFuzzOI(ancien));
}

KS_FUZZ(OptionsImpression) {
  using namespace ks;
  using namespace ks::options_impression_fuzz;
  TEnvironnementFuzzOI::Instance();
  {
    // Never refused: the defaults where the file says nothing readable.
    const std::unique_ptr<TOptionsCibleICALKS> reglages = LireOptionsExportAutoIcalOctets(
        fuzz::Octets(Donnees, Taille), CleExportAutoIcal(TypeGenreRessourceImp::ProfesseurImp));
    TProprietes ecrit;
    reglages->EcrireProps(ecrit);
    TOptionsCibleICALKS relues;
    relues.LireProps(ecrit);
    TProprietes reecrit;
    relues.EcrireProps(reecrit);
    KS_FUZZ_VERIFIER(XmlFuzzOI(ecrit) == XmlFuzzOI(reecrit));
  }
  std::unique_ptr<TDocumentXml> document;
  TProprietes arbre;
  try {
    document = TDocumentXml::ChargerOctets(fuzz::Octets(Donnees, Taille));
    if (!document->ElementDocument()) return;
    TSauvegardeurXML::LireXML(arbre, document->ElementDocument());
  } catch (const Exception&) {
    return;
  }
  RelireFuzzOI<TPoliceImpression>(arbre);
  RelireFuzzOI<TOptionsRapport>(arbre);
  RelireFuzzOI<TOptionsImprimable>(arbre);
  RelireFuzzOI<TOptionsCibleImprimante>(arbre);
  RelireFuzzOI<TOptionsCibleImage>(arbre);
  RelireFuzzOI<TOptionsCiblePDF>(arbre);
  RelireFuzzOI<TOptionsCibleICAL>(arbre);
  RelireFuzzOI<TOptionsEmailCommun>(arbre);
  RelireFuzzOI<TOptionsImpressionCommun>(arbre);
  RelireFuzzOI<TRapportFuzzOI>(arbre);
  RelireFuzzOI<TRenduCoursKS>(arbre);
  RelireFuzzOI<TOptionsCibleICALKS>(arbre);
}
