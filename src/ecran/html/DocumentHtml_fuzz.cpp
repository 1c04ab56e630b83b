// Fuzz target of the HTML subset's scanner: any text gives a tree without
// an exception, every node's children have it as their parent, a closed
// node has no open child, and the flat list holds exactly the tree's nodes.
#include <set>

#include "core/testing/Fuzz.h"
#include "ecran/html/DocumentHtml.h"

namespace {

void Verifier(const ks::THtmlContent& ANoeud, std::set<const ks::THtmlContent*>& ANoeuds) {
  for (const auto& enfant : ANoeud.ChildNodes()) {
    KS_FUZZ_VERIFIER(enfant->Parent() == &ANoeud);
    KS_FUZZ_VERIFIER(ANoeud.State() == ks::TypeBlockState::opened ||
                     enfant->State() == ks::TypeBlockState::closed);
    KS_FUZZ_VERIFIER(ANoeuds.insert(enfant.get()).second);
    enfant->GetStyle();
    Verifier(*enfant, ANoeuds);
  }
}

}  // namespace

KS_FUZZ(DocumentHtml) {
  using namespace ks;
  THtmlDocument document;
  document.SetHTMLString(QString::fromUtf8(fuzz::Octets(Donnees, Taille)));
  document.PrepareDocument();
  std::set<const THtmlContent*> noeuds;
  Verifier(document, noeuds);
  const std::set<const THtmlContent*> plats(document.FlatChildNodes().begin(), document.FlatChildNodes().end());
  KS_FUZZ_VERIFIER(plats == noeuds);
  KS_FUZZ_VERIFIER(document.FlatChildNodes().size() == noeuds.size());
}

// Texts of the screens' messages, and the scanner's own edge cases.
KS_FUZZ_GRAINES(DocumentHtml) {
  for (const char* texte :
       {"un <b>gras</b> fin", "<p style=\"color:red;font-weight:700\">x &amp; y &#233;</p>",
        "<!-- a --><ol type=\"I\"><li>un</li></ol><br /><a href=\"#x\">lien</a>",
        "<table border=\"1\"><tr><th>t</th><td><sub><sup>s</sup></sub></td></tr></table>",
        "<input type=\"checkbox\" value=\"1\"><span style=\"font-size:150%;border-color:#102030\">z</span>",
        "<span checked id='x' style=\"color :red\">&inconnu; & </div></p>"})
    Graines.append(QByteArray(texte));
}
